# Parvel’s chat window: the English messages.
#
# English is the reference catalogue. Every translation defines exactly the
# same messages, in the same order, under the same section comments, and the
# window offers a language only when its catalogue passes the check against
# this one. The comment above each message says where the text shows, how
# much room it has (the window’s text is about 6 pt a letter), which word to
# take from Lightroom’s own translation (“Lightroom term: …”) and what each
# variable holds.
#
# Conventions:
#  1. Numbers arrive formatted for your language (digit grouping, decimal
#     mark). Credits, dollars, percentages and dates arrive as words. Ids,
#     years and sizes in pixels arrive as plain digits, never grouped.
#  2. Variables: use any variable the English message uses, and any that its
#     comment names with a dollar sign (the window passes it although English
#     does not use it); no other. Leave a variable out where your language
#     does not need it.
#  3. Plural forms: a selection on a count has a variant for every plural
#     category your language has for whole numbers (Russian and Polish: one,
#     few, many, with “other” as the default); categories your language has
#     only for large numbers or fractions may be added. A count English does
#     not select on may get a selection where your grammar needs one.
#  4. A selection on words keeps English’s keys, because they are the words
#     the window passes: side (left, right; default right), colour (red,
#     yellow, cyan, magenta, lime, orange, white; default white), what
#     (upright, lens-profile, both; default both), plan (none, plan, unknown;
#     default unknown). Every other English selection is on a count and uses
#     only “one” and “other”. Selections of your own (a term’s gender or case)
#     are free, and you may define terms of your own.
#  5. No functions (NUMBER, DATETIME): the window has none. A term’s attribute
#     serves only as a selector, never as text; a grammatical form of a name is
#     a term of its own.
#  6. “Parvel” is the product’s name and is never translated.
#  7. Typography: ’ for apostrophes, “ ” for quotes, … for an ellipsis, ›
#     between menu levels, · between figures in a row.
#  8. No space at which the window breaks a line may stand inside a text:
#     write U+00A0 (no-break space) where a space must not break, never
#     U+2007, U+2009, U+200A or U+202F.
#  9. Thai marks the word boundaries of every message that can wrap with
#     U+200B; the window turns them into places where a line may break.
#
# Separators between listed items are messages of their own holding a quoted
# literal, so that their spaces survive. Ids ending “-short” and “-shortest”
# are shorter wordings of the message without the ending: the window shows
# the longest that fits, so each must be shorter than the one before.
# The web site’s domain is written as a marker between two at signs, which
# the build fills in; keep the marker as it is.

## Settings › General › Language

# Settings › General: title of the Language row. Room: about 160 pt.
settings-general-language = Language
# Settings › General: caption under the Language row, wraps over two lines. Room: about 260 pt a line.
settings-general-language-caption = The window follows Lightroom’s language unless you choose one.
# Settings › General: first entry of the language menu, which follows Lightroom. Room: about 200 pt.
# $language: the name of Lightroom’s current language, as the menu lists it (for example “Deutsch”).
settings-general-language-automatic = Automatic — { $language }
# Settings › General: the language menu’s name for assistive technology (not drawn).
settings-general-language-menu = Window language

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear

# Header: the gear button’s name for assistive technology (not drawn).
header-settings = Settings
# Header: tooltip of the gear button on a Mac, with its keyboard shortcut. Room: about 200 pt.
header-settings-tip-mac = Settings (⌘,)
# Header: tooltip of the gear button on other systems, with its keyboard shortcut. Room: about 200 pt.
header-settings-tip-other = Settings (Ctrl+,)
# Header: tooltip of the gear button when one settings page wants attention. Room: about 260 pt, wraps.
# $settings: the gear button’s tooltip (“Settings (⌘,)”).
# $page: the page’s title, for example “Window” or “Photo search”.
header-settings-tip-look = { $settings }: { $page } needs a look
# Header: tooltip of the gear button when two settings pages want attention. Room: about 260 pt, wraps.
# $settings: the gear button’s tooltip (“Settings (⌘,)”).
# $first: the first page’s title (“Window”).
# $second: the second page’s title (“Photo search”).
header-settings-tip-looks = { $settings }: { $first } and { $second } need a look
# Header: button that starts a new chat about the selected photo. Room: about 70 pt.
header-new-chat = New chat
# Header: tooltip of the New chat button. Room: about 260 pt.
header-new-chat-tip = Start a new chat about the photo selected in Lightroom
# Header: right half of the joined Undo | Revert pair. Room: about 50 pt.
header-revert = Revert
# Header: tooltip of the Revert button. Room: about 260 pt.
header-revert-tip = Take back all of Parvel’s steps on this photo
# Header: left half of the joined Undo | Revert pair. Room: about 50 pt.
# Lightroom term: Undo.
header-undo = Undo
# Header: tooltip of the Undo button. Room: about 260 pt.
header-undo-tip = Take back Parvel’s last step
# Header: first line in place of the file name when no photo is open. Room: about 200 pt.
header-no-photo = No photo
# Header: after the file format of a virtual copy, and in the photo’s tooltip. Room: about 80 pt.
# Lightroom term: virtual copy.
header-virtual-copy = virtual copy
# Header: part of the photo’s tooltip, after the file name and format. Room: about 160 pt.
# $date: the capture date, already formatted as a day.
header-taken = taken { $date }
# Header: last part of the photo’s tooltip. Room: about 120 pt.
# $id: the photo’s id in the Lightroom catalog, as plain digits.
header-photo-id = photo { $id }
# Header: second line, beside a green dot, when Lightroom is connected and the photo is selected. Room: about 240 pt.
header-connected = Connected to Lightroom Classic
# Header: short form of the line above when room is tight. Room: about 90 pt.
header-connected-short = Connected
# Header: second line, beside a green dot, when Lightroom is connected but no photo is selected there. Room: about 240 pt.
header-no-photo-selected = Connected, no photo selected in Lightroom
# Header: short form of the line above. Room: about 110 pt.
header-no-photo-selected-short = No photo selected
# Header: second line, beside a grey dot, while Parvel looks for Lightroom. Room: about 240 pt.
header-connecting = Connecting to Lightroom Classic…
# Header: short form of the line above. Room: about 90 pt.
header-connecting-short = Connecting…
# Header: second line, beside a red dot, when Lightroom cannot be reached; the reason shows as its tooltip. Room: about 240 pt.
header-not-connected = Not connected to Lightroom Classic
# Header: short form of the line above. Room: about 100 pt.
header-not-connected-short = Not connected

## Banners above the message box

# Banner while an answer runs and another photo was selected. Wraps; room about 300 pt a line.
# $photo: the waiting photo’s file name, or the text of “chat-switch-pending-photo”.
chat-switch-pending = { $photo } opens when this answer is finished.
# Banner: stands for a photo whose file name is not known yet, inside the banner above. Room: about 120 pt.
# $id: the photo’s id in the Lightroom catalog, as plain digits.
chat-switch-pending-photo = Photo { $id }
# Account banner when this computer is signed out for a known reason. Wraps; room about 260 pt a line.
# $why: the reason, a whole sentence already worded (one of the sign-in notes below).
chat-signed-out-why = { $why } Sign in opens @WEB_DOMAIN@ in your browser.
# Account banner when this computer is signed out. Wraps; room about 260 pt a line.
chat-signed-out = This computer isn’t signed in. Sign in opens @WEB_DOMAIN@ in your browser.
# Account banner: primary button. Room: about 70 pt.
chat-sign-in = Sign in
# Account banner: second button. Room: about 70 pt.
chat-sign-up = Sign up
# Account banner: tooltip of Sign up. Room: about 260 pt.
chat-sign-up-tip = Opens the sign-up page of @WEB_DOMAIN@ in your browser
# Account banner beside a spinner while a sign-in code is asked for. Room: about 260 pt.
chat-sign-in-asking = Asking for a sign-in code…
# Account banner above the sign-in code when the browser could not be opened. Wraps; room about 260 pt a line.
# $page: the sign-in page’s address, shortened.
chat-sign-in-open = Open { $page } in your browser and enter this code:
# Account banner when the browser could not be asked to open a web page (Sign up, Buy credits, an account page). Wraps; room about 260 pt a line.
# $page: the page’s address, shortened.
chat-page-open = Open { $page } in your browser.
# Account banner above the sign-in code when the browser opened the page. Wraps; room about 260 pt a line.
# $site: the web site’s host.
chat-sign-in-opened = Your browser opened { $site }. Check that it shows this code, then approve:
# Account banner beside a spinner under the sign-in code. Room: about 240 pt.
chat-sign-in-waiting = Waiting for the approval…
# Account banner: button that opens the sign-in page in the browser again. Room: about 120 pt.
chat-sign-in-open-again = Open the page again
# Banners: button that stops a sign-in or closes the point picker. Room: about 70 pt.
chat-cancel = Cancel
# Account banner beside a spinner while Parvel’s server cannot be reached. Room: about 260 pt.
chat-unreachable = Can’t reach Parvel. Trying again…
# Banners: button that dismisses a note. Room: about 50 pt.
chat-ok = OK
# Update banner when a new version can be downloaded. Wraps; room about 260 pt a line.
# $version: the new version, for example “1.12.0”.
chat-update-available = Parvel { $version } is available.
# Update banner: button that hides the banner until the next version. Room: about 70 pt.
chat-not-now = Not now
# Update banner and error rows: primary button that opens the download page. Room: about 90 pt.
chat-download = Download
# Tooltip of the Download button. Room: about 260 pt.
chat-download-tip = Opens the download page of @WEB_DOMAIN@ in your browser
# Banner when the Parvel plug-in in Lightroom is older than this window. Wraps; room about 260 pt a line.
chat-plugin-behind = The Parvel plug-in in Lightroom is older than this window. Restart Lightroom to finish updating Parvel.
# Updating screen and error rows: beside a spinner while a new version installs. Room: about 200 pt.
chat-updating = Updating Parvel…
# Updating screen: the line under the spinner. Wraps; room about 260 pt a line.
chat-updating-reopens = Parvel reopens by itself when the new version is installed.
# Picking banner while the point picker’s window is open and holds no point yet. Wraps; room about 260 pt a line.
chat-picking = Marking points in the picker window.
# Picking banner while the point picker’s window holds points. Wraps; room about 260 pt a line.
# $n: the number of points marked so far (a count).
chat-picking-count =
    { $n ->
        [one] Marking points in the picker window: { $n } point so far.
       *[other] Marking points in the picker window: { $n } points so far.
    }
# Picking banner: button that brings the picker window to the front. Room: about 60 pt.
chat-picking-show = Show
# Tooltip of Show. Room: about 260 pt.
chat-picking-show-tip = Bring the picker window to the front
# Picking banner: tooltip of Cancel. Room: about 260 pt.
chat-picking-cancel-tip = Close the picker and put the points back as they were
# Picking banner: primary button that keeps the points. Room: about 60 pt.
chat-picking-done = Done
# Tooltip of Done. Room: about 260 pt.
chat-picking-done-tip = Keep these points for your next message

## Mark points, at the left under the message box

# Button left under the message box that opens the point picker. Room: about 100 pt.
chat-points-mark = Mark points
# The same button while marked points wait for the next message. Room: about 280 pt.
# $n: the number of marked points (a count).
chat-points-waiting =
    { $n ->
        [one] { $n } marked point goes with your next message
       *[other] { $n } marked points go with your next message
    }
# Short form of the button above. Room: about 110 pt.
# $n: the number of marked points (a count).
chat-points-waiting-short =
    { $n ->
        [one] { $n } marked point
       *[other] { $n } marked points
    }
# The cross beside the button: its tooltip and its name for assistive technology. Room: about 200 pt.
chat-points-remove = Remove the marked points

## The empty chat: Parvel’s hello and things to try

# Empty chat: first paragraph beside the mark. Wraps; room about 300 pt a line.
chat-welcome-hello = Hi, I’m Parvel. Tell me how you’d like this photo to look, and I’ll make the changes in Lightroom while you watch.
# Empty chat: second paragraph. Wraps; room about 300 pt a line.
# Lightroom terms: History (the panel), Profile, mask, Sky, Subject.
chat-welcome-abilities = I can work on light and colour, crop and straighten, mask the sky, the subject or someone’s eyes, turn it black and white, or try another profile. Not sure where to start? Ask what I’d change. Every change is a step in Lightroom’s History, and Undo takes it back.
# Empty chat: line above the suggestions. Room: about 200 pt.
chat-welcome-try = Try one:
# Empty chat: a suggestion; a click sends it as a message. Room: about 280 pt.
chat-suggestion-brighter = Make it brighter and a bit warmer
# Empty chat: a suggestion; a click sends it as a message. Room: about 280 pt.
chat-suggestion-sky = Deepen the blue of the sky
# Empty chat: a suggestion; a click sends it as a message. Room: about 280 pt.
chat-suggestion-subject = Make the subject stand out
# Empty chat: a suggestion; a click sends it as a message. Room: about 280 pt.
chat-suggestion-straighten = Straighten it and crop a little tighter
# Empty chat: a suggestion; a click sends it as a message. Room: about 280 pt.
# Lightroom term: Black & White.
chat-suggestion-black-and-white = Try it in black and white
# Empty chat: a suggestion; a click sends it as a message. Room: about 280 pt.
chat-suggestion-what-would-you-change = What would you change about this photo?
# Empty chat: small grey tip under the suggestions. Wraps; room about 300 pt a line.
chat-welcome-tip = Tip: click an image in the chat to see it large, and mark points on it to ask about their colour.

## The strength slider under Parvel’s latest edit

# Label left of the strength slider. Room: about 60 pt.
chat-strength = Strength
# Small caption under the slider’s left end. Room: about 40 pt.
chat-strength-less = Less
# Small caption under the slider’s right end. Room: about 40 pt.
chat-strength-more = More
# Tooltip of the strength slider. Room: about 260 pt, wraps.
# $edit: the name of Parvel’s latest edit, as Parvel named it.
chat-strength-tip = Strength of “{ $edit }”: drag to taste, no message, no credits

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover

# Thumbs up: its tooltip and its name for assistive technology. Room: about 160 pt.
chat-feedback-good = Good answer
# Thumbs down: its tooltip, its name for assistive technology, and the popover’s name. Room: about 160 pt.
chat-feedback-bad = Bad answer
# Tooltip of the thumb that was chosen. Room: about 160 pt.
chat-feedback-thanks = Thanks for telling us
# Thumbs-down popover: grey hint in the empty text field. Room: about 280 pt.
chat-feedback-text-hint = What went wrong? (optional)
# Thumbs-down popover: primary button that sends the rating. Room: about 60 pt.
chat-feedback-send = Send
# Thumbs-down popover: button that closes it without sending. Room: about 60 pt.
chat-feedback-close = Close

## The message box

# Grey hint in the empty message box while signed out. Room: about 280 pt.
chat-hint-signed-out = Sign in to chat with Parvel
# Grey hint in the empty message box. Room: about 280 pt.
chat-hint = Ask Parvel to edit this photo, or ask about it
# Grey hint in the empty message box while no photo is open. Room: about 280 pt.
chat-hint-waiting = Waiting for a photo…
# Button right of the message box. Room: about 48 pt (the button grows only a little).
chat-send = Send
# The same button while an answer runs. Room: about 48 pt.
chat-stop = Stop

## Errors in the chat

# Error row when this version must update and is already updating itself. Wraps; room about 300 pt a line.
chat-error-updating-itself = This version of Parvel needs an update. It’s updating itself and reopens in a moment.
# Button on an out-of-credits row for accounts on a plan. Room: about 90 pt.
chat-error-get-credits = Get credits
# Button on an out-of-credits row for accounts that buy credits. Room: about 90 pt.
chat-error-buy-credits = Buy credits
# Button on an error row that sends the request again. Room: about 80 pt.
chat-error-try-again = Try again

## Pictures in the chat

# Tooltip of a picture in the chat. Room: about 200 pt.
chat-thumb-tip = Click to see it large
# Small grey text in place of a picture that cannot be read. Room: about 200 pt.
chat-image-missing = (image not available)
# Title of a crop picture that shows the whole image with the current crop outlined. Room: about 250 pt.
# Lightroom term: crop.
chat-crop-whole = The whole image, current crop outlined
# Title of a picture with a crop Parvel proposes. Room: about 250 pt.
chat-crop-proposal = Crop proposal (not applied)

## Questions (a dialog over the chat)

# Dialog title before a revert. Room: about 280 pt, wraps.
chat-confirm-revert-title = Revert all of Parvel’s steps?
# Dialog text before a revert. Wraps; room about 280 pt a line.
# Lightroom term: History (the panel).
# $steps: the number of Parvel’s steps taken back (a count).
chat-confirm-revert-body =
    { $steps ->
        [one] This puts the photo back as it was before Parvel’s first step ({ $steps } step). Lightroom’s History keeps a record.
       *[other] This puts the photo back as it was before Parvel’s first step ({ $steps } steps). Lightroom’s History keeps a record.
    }
# Dialog button that reverts. Room: about 90 pt.
chat-confirm-revert = Revert
# Dialog title before a revert when the photo was changed by hand since Parvel’s last step. Room: about 280 pt, wraps.
chat-confirm-revert-anyway-title = Revert anyway?
# Dialog title before an undo when the photo was changed by hand since Parvel’s last step. Room: about 280 pt, wraps.
chat-confirm-undo-anyway-title = Undo anyway?
# Dialog text under both titles above. Wraps; room about 280 pt a line.
# $settings: the names of the settings changed by hand, joined by commas (Lightroom’s names, for example “Exposure, Contrast”).
chat-confirm-changed-by-hand = The photo was changed by hand since Parvel’s last step ({ $settings }). Going on discards that change.
# Dialog button that reverts although the photo was changed by hand. Room: about 120 pt.
chat-confirm-revert-anyway = Revert anyway
# Dialog button that undoes although the photo was changed by hand. Room: about 120 pt.
chat-confirm-undo-anyway = Undo anyway
# Dialog title before signing out. Room: about 280 pt.
chat-confirm-sign-out-title = Sign out?
# Dialog text before signing out a computer signed in with a shared token (no account). Wraps; room about 280 pt a line.
chat-confirm-sign-out-shared = This computer is signed in with a shared token. Signing out removes it from this computer; Sign in brings it back.
# Dialog text before signing out when neither the computer’s name nor the e-mail address is known. Wraps; room about 280 pt a line.
chat-confirm-sign-out-body = This computer is signed in. Signing out removes the sign-in from this computer and from @WEB_DOMAIN@; Sign in brings it back.
# Dialog text before signing out when the computer’s name is known. Wraps; room about 280 pt a line.
# $device: this computer’s name as the account knows it.
chat-confirm-sign-out-body-device = This computer ({ $device }) is signed in. Signing out removes the sign-in from this computer and from @WEB_DOMAIN@; Sign in brings it back.
# Dialog text before signing out when the account’s e-mail address is known. Wraps; room about 280 pt a line.
# $email: the account’s e-mail address.
chat-confirm-sign-out-body-email = This computer is signed in as { $email }. Signing out removes the sign-in from this computer and from @WEB_DOMAIN@; Sign in brings it back.
# Dialog text before signing out when both are known. Wraps; room about 280 pt a line.
# $device: this computer’s name as the account knows it.
# $email: the account’s e-mail address.
chat-confirm-sign-out-body-device-email = This computer ({ $device }) is signed in as { $email }. Signing out removes the sign-in from this computer and from @WEB_DOMAIN@; Sign in brings it back.
# Dialog button that signs out. Room: about 90 pt.
chat-confirm-sign-out = Sign out
# Dialog button that closes every question without doing anything. Room: about 90 pt.
chat-confirm-cancel = Cancel

## The large view: an image of the chat open large

# Large view: title of the photo as sent with a message. Room: about 300 pt.
viewer-title-with-message = Image sent with your message
# Large view: title of the photo as sent with a photo search. Room: about 300 pt.
viewer-title-with-search = Image sent with your search
# Large view: title of the image on which you marked your points. Room: about 300 pt.
viewer-title-your-points = Your points
# Large view: title of an image Parvel measured colours on. Room: about 300 pt.
viewer-title-measured = Measured here
# Large view: title while points are being marked. Room: about 300 pt.
viewer-title-mark-points = Mark points
# Large view: title of a close-up of a measured spot. Room: about 300 pt.
# $n: the number of the spot within its measurement, from 1.
viewer-title-close-up = Close-up { $n }
# Large view: title of any other image. Room: about 300 pt.
viewer-title-image = Image
# Large view: button at the left of the bar, back to the chat. Room: about 60 pt.
viewer-back = Back
# Tooltip of Back. Room: about 200 pt.
viewer-back-tip = Back to the chat (Esc)
# Large view: button that opens the point picker on this image. Room: about 100 pt.
viewer-mark-points = Mark points
# Tooltip of Mark points. Room: about 280 pt.
viewer-mark-points-tip = Mark points on this image to ask about their colour
# Large view: the image area’s name for assistive technology (not drawn).
viewer-image = The image
# Large view: centred text when the image cannot be loaded. Room: about 300 pt.
viewer-image-not-loaded = The image could not be loaded.
# Large view: the small overview’s name for assistive technology (not drawn).
viewer-overview = Overview of the whole image
# Zoom bar: button that fits the whole image. Room: about 40 pt.
viewer-zoom-fit = Fit
# Tooltip of Fit. Room: about 260 pt.
viewer-zoom-fit-tip = Fit the whole image (Z, or ⌘0 / Ctrl+0)
# Tooltip of the 1:1 button. Room: about 260 pt, wraps.
viewer-zoom-1-tip = One pixel of the image to a point, as the agent measures it (Z)
# Tooltip of the 2:1 button. Room: about 260 pt.
viewer-zoom-2-tip = Two points to a pixel
# Tooltip of the 4:1 button. Room: about 260 pt.
viewer-zoom-4-tip = Four points to a pixel, the closest

## The point picker (the large view with a list of points)

# Point picker: button at the left of the bar. Room: about 60 pt.
picker-cancel = Cancel
# Tooltip of Cancel. Room: about 260 pt.
picker-cancel-tip = Put the points back as they were (Esc)
# Point picker: primary button at the right of the bar. Room: about 64 pt.
picker-done = Done
# Tooltip of Done. Room: about 260 pt.
picker-done-tip = Keep these points for your next message (Return)
# Point picker: button above the list that removes every point. Room: about 80 pt.
picker-clear-all = Clear all
# Tooltip of Clear all. Room: about 200 pt.
picker-clear-all-tip = Remove every point
# Point picker: guidance above the empty list. Room: about 300 pt; shorter forms follow.
# $max: the most points the picker holds (6).
picker-guidance-first =
    { $max ->
        [one] Click the photo to mark up to { $max } point.
       *[other] Click the photo to mark up to { $max } points.
    }
# Point picker: short form of the guidance above. Room: about 200 pt.
picker-guidance-first-short = Click the photo to mark points.
# Point picker: the count of points, alone or at the start of the guidance below. Room: about 100 pt.
# $n: the number of points marked (a number).
# $max: the most points the picker holds (6), a count.
picker-count =
    { $max ->
        [one] { $n } of { $max } point.
       *[other] { $n } of { $max } points.
    }
# Point picker: guidance while more points can be added. Room: about 300 pt; shorter forms follow.
# $count: the text of “picker-count”.
picker-guidance-add = { $count } Click the photo to add one; drag a point to move it, click it to remove it.
# Point picker: shorter form of the guidance above. Room: about 240 pt.
# $count: the text of “picker-count”.
picker-guidance-add-move = { $count } Click to add, drag a point to move it.
# Point picker: shortest form of the guidance above (after it, the count alone). Room: about 200 pt.
# $count: the text of “picker-count”.
picker-guidance-add-short = { $count } Click to add, or click a point to remove it.
# Point picker: guidance when no more points can be added. Room: about 300 pt.
# $count: the text of “picker-count”.
picker-guidance-full = { $count } Drag a point to move it, click it to remove it.
# Point picker: short form of the guidance above (after it, the count alone). Room: about 200 pt.
# $count: the text of “picker-count”.
picker-guidance-full-short = { $count } Click a point to remove it.
# Point picker: grey text in the empty list. Wraps; room about 300 pt a line.
picker-empty = Their readings appear here. Done keeps the points for your next message.
# Point picker: banner under the empty list when points wait on another image. Wraps; room about 280 pt a line.
# $n: the number of points waiting (a count).
picker-replaces =
    { $n ->
        [one] Points you mark here replace the { $n } point waiting on another image.
       *[other] Points you mark here replace the { $n } points waiting on another image.
    }
# Point picker: in a point’s row in place of its figures. Room: about 240 pt.
picker-no-reading = No reading: the image could not be read
# Point picker: the cross at a row’s end, its name for assistive technology (not drawn).
# $n: the point’s number, from 1.
picker-remove-point = Remove point { $n }

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)

# One colour reading, in the chat and the zoom bar. Keep the figures in this order; spaces become no-break spaces. Room: about 300 pt, wraps only between spots.
# $label: the spot’s name (Parvel’s word for it, or the text of “reading-point”).
# $l: L* (lightness), a whole number.
# $a: a* (green to red), a whole number.
# $b: b* (blue to yellow), a whole number.
# $red: the sRGB red channel, 0 to 255.
# $green: the sRGB green channel, 0 to 255.
# $blue: the sRGB blue channel, 0 to 255.
reading-line = { $label }: L { $l } a { $a } b { $b }, sRGB { $red } { $green } { $blue }
# A reading with its warnings. Room: about 300 pt, wraps only between spots.
# $reading: the text of “reading-line”.
# $flags: the warnings, joined by “reading-flag-separator”.
reading-line-flagged = { $reading } ({ $flags })
# Warning: the spot’s colour varies a lot. Room: about 60 pt.
reading-flag-uneven = uneven
# Warning: part of the spot is clipped to black or white. Room: about 60 pt.
reading-flag-clipped = clipped
# Warning: part of the spot lies at the edge of sRGB. Room: about 80 pt.
reading-flag-beyond-srgb = beyond sRGB
# Separator between warnings (a comma and a space). Room: a few points.
reading-flag-separator = { ", " }
# Point picker: the warnings after a point’s figures. Room: about 120 pt.
# $flags: the warnings, joined by “reading-flag-separator”.
reading-flags = ({ $flags })
# Point picker: heading of the L* column. Room: about 20 pt.
reading-column-l = L
# Point picker: heading of the a* column. Room: about 20 pt.
reading-column-a = a
# Point picker: heading of the b* column. Room: about 20 pt.
reading-column-b = b
# Point picker: heading of the sRGB columns. Room: about 40 pt.
reading-column-srgb = sRGB
# The name of one of your own marked points, in readings. Room: about 60 pt.
# $n: the point’s number, from 1.
reading-point = point { $n }
# Zoom bar: the name of the live reading under the pointer. Room: about 40 pt.
reading-here = here
# Chat line of the spots Parvel measured. Room: about 300 pt, wraps only between spots.
# $spots: the readings, joined by “reading-spot-separator”.
reading-measured = Measured { $spots }
# Chat line of the points you marked and sent. Room: about 300 pt, wraps only between spots.
# $spots: the readings, joined by “reading-spot-separator”.
reading-your-points = Your { $spots }
# Separator between the spots of a measurement line (a semicolon and a space). Room: a few points.
reading-spot-separator = { "; " }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)

# Status line while Parvel reads the photo’s settings from Lightroom. Room: about 300 pt.
status-reading-photo = Reading the photo
# Status line when the photo has not changed since the last render. Room: about 300 pt.
status-unchanged = Unchanged since the last render; not rendering
# Status line while Lightroom renders the photo for Parvel. Room: about 300 pt.
status-rendering = Rendering the photo
# Status line when Lightroom’s preview is out of date and sent anyway. Room: about 300 pt.
# Lightroom term: preview.
status-preview-out-of-date = Lightroom's preview is out of date; sent as it is
# Status line when Lightroom has no preview of the photo. Room: about 300 pt.
# Lightroom term: preview.
status-no-preview = Lightroom has no preview of the photo; none sent
# Status line before a full-size render after an edit of a Detail slider. Room: about 300 pt.
status-rendering-full-size-again = Rendering the photo at full size to look closer again
# Status line when a render was made. Room: about 300 pt.
# $width: the render’s width in pixels, plain digits.
# $height: the render’s height in pixels, plain digits.
# $source: where it came from: the text of “status-rendered-from-export”, “status-rendered-from-preview” or “status-rendered-from-export-because”.
# $seconds: how long it took, with one decimal (“2.0”).
status-rendered = Rendered { $width }x{ $height } from the { $source } in { $seconds } s
# Status line when a render was made and converted to sRGB. Room: about 300 pt.
# $width: the render’s width in pixels, plain digits.
# $height: the render’s height in pixels, plain digits.
# $source: where it came from, as in “status-rendered”.
# $seconds: how long it took, with one decimal (“2.0”).
# $colour: the text of “status-rendered-colour”.
status-rendered-converted = Rendered { $width }x{ $height } from the { $source } in { $seconds } s, { $colour }
# Inside “status-rendered”: the render came from Lightroom’s preview. Room: part of the 300 pt status line.
# Lightroom term: preview.
# $width: the preview’s width in pixels, plain digits.
# $height: the preview’s height in pixels, plain digits.
status-rendered-from-preview = preview ({ $width }x{ $height })
# Inside “status-rendered”: the render is an export. Room: part of the 300 pt status line.
# Lightroom term: Export.
status-rendered-from-export = export
# Inside “status-rendered”: the render is an export because the preview could not be used. Room: part of the 300 pt status line.
# $why: the reason, in English as the plug-in gives it.
status-rendered-from-export-because = export (preview: { $why })
# Inside “status-rendered-converted”. Room: part of the 300 pt status line.
# $profile: the name of the colour profile the render was converted from (for example “Display P3”).
status-rendered-colour = converted to sRGB from { $profile }
# Status line while Lightroom computes an AI selection. Room: about 300 pt.
# Lightroom term: Select Subject / Select Sky (AI masks).
status-computing-ai-selection = Lightroom is computing the AI selection
# Status line before Parvel measures colours. Room: about 300 pt.
status-rendering-to-measure = Rendering the photo to measure it
# Status line before Parvel compares the photo with its original. Room: about 300 pt.
status-rendering-to-compare = Rendering the photo to compare it
# Status line before Parvel looks closer. Room: about 300 pt.
status-rendering-full-size = Rendering the photo at full size
# Status line when a crop proposal was drawn. Room: about 300 pt.
# $path: the path of the image file drawn.
status-crop-drawn = Crop drawn on the image before it: { $path }
# Status line while Parvel searches the catalog for photos. Room: about 300 pt.
catalog-searching = Searching the catalog…
# Status line while Lightroom goes back to the photos shown before a search. Room: about 300 pt.
catalog-going-back = Going back to the photos before the search…

## The chat: one line per thing the agent did (a full line of the chat, wraps)

# Step: Parvel applied an edit, with the settings it changed. Room: a full chat line, about 300 pt, wraps.
# $name: the edit’s name, as Parvel named it.
# $changes: the settings changed, joined by “step-changes-separator” (Lightroom’s names, in English).
step-applied = Applied { $name } ({ $changes })
# Step: Parvel applied an edit (older chats, without the settings). Room: a full chat line, about 300 pt, wraps.
# $name: the edit’s name, as Parvel named it.
step-applied-unlisted = Applied { $name }
# Separator between changed settings (a comma and a space). Room: a few points.
step-changes-separator = { ", " }
# Step: an edit was not applied. Room: a full chat line, about 300 pt, wraps.
# $why: the reason, in English.
step-not-applied = Not applied: { $why }
# Step: colours were not measured. Room: a full chat line, about 300 pt, wraps.
# $why: the reason, in English.
step-not-measured = Not measured: { $why }
# Step: Parvel listed Lightroom’s profile groups. Room: a full chat line, about 300 pt, wraps.
# Lightroom term: Profile Browser, profile group.
step-profile-groups = Listed the profile groups
# Step: Parvel looked for profiles. Room: a full chat line, about 300 pt, wraps.
# Lightroom term: profile.
# $query: what Parvel looked for, as it wrote it.
step-profiles = Looked for profiles matching "{ $query }"
# Step: a photo search found nothing. Room: a full chat line, about 300 pt, wraps.
step-searched-nothing = Searched the catalog: nothing matched
# Step: a photo search found photos and showed them in a collection. Room: a full chat line, about 300 pt, wraps.
# Lightroom term: collection.
# $n: the number of photos found (a count).
# $collection: the collection’s name.
step-searched-shown =
    Searched the catalog: { $n ->
        [one] { $n } photo
       *[other] { $n } photos
    }, shown in “{ $collection }”
# Step: a photo search found photos without showing them. Room: a full chat line, about 300 pt, wraps.
# $n: the number of photos found (a count).
step-searched-not-shown =
    Searched the catalog: { $n ->
        [one] { $n } photo
       *[other] { $n } photos
    }, not shown
# Step: a photo search (older chats, without a count). Room: a full chat line, about 300 pt, wraps.
step-searched = Searched the catalog
# Step: Lightroom went back to the photos it showed before a search. Room: a full chat line, about 300 pt, wraps.
step-returned = Went back to what Lightroom showed before the search
# Step: Parvel wanted photo search’s description, but photo search is off. Room: a full chat line, about 300 pt, wraps.
step-described-search-off = Photo search is off: no description read
# Step: Parvel wanted photo search’s description, but photo search needs credits first. Room: a full chat line, about 300 pt, wraps.
step-described-needs-purchase = Photo search opens once credits are bought: no description read
# Step: Parvel wanted photo search’s description, but photo search needs a plan. Room: a full chat line, about 300 pt, wraps.
step-described-needs-plan = Photo search comes with a plan: no description read
# Step: Parvel read photo search’s description of the chat’s photo. Room: a full chat line, about 300 pt, wraps.
step-described-this = Read photo search's description of this photo
# Step: Parvel read photo search’s description of another photo. Room: a full chat line, about 300 pt, wraps.
# $id: the photo’s id in the Lightroom catalog, as plain digits.
step-described-photo = Read photo search's description of photo { $id }
# Step: photo search has not described the chat’s photo yet. Room: a full chat line, about 300 pt, wraps.
step-not-described-this = Photo search has no description of this photo yet
# Step: photo search has not described another photo yet. Room: a full chat line, about 300 pt, wraps.
# $id: the photo’s id in the Lightroom catalog, as plain digits.
step-not-described-photo = Photo search has no description of photo { $id } yet
# Step: Parvel read photo search’s description (older chats). Room: a full chat line, about 300 pt, wraps.
step-described = Read photo search's description
# Step: Parvel looked something up in Lightroom’s help. Room: a full chat line, about 300 pt, wraps.
# $query: what Parvel looked up, as it wrote it.
step-looked-up = Looked up "{ $query }" in Lightroom's help
# Step: Parvel looked something up in Lightroom’s help and found nothing. Room: a full chat line, about 300 pt, wraps.
# $query: what Parvel looked up, as it wrote it.
step-looked-up-nothing = Looked up "{ $query }" in Lightroom's help: nothing matched
# Step: Parvel compared the photo with its original. Room: a full chat line, about 300 pt, wraps.
step-compared = Compared the photo with its original, before Parvel's first edit
# Step: there was nothing to compare. Room: a full chat line, about 300 pt, wraps.
step-nothing-to-compare = Nothing to compare: no edit of Parvel's is in place
# Step: Parvel looked closer at one or more parts of the photo. Room: a full chat line, about 300 pt, wraps.
# $view: the close-ups (“caption-closer”), joined by “step-looked-closer-separator”.
step-looked-closer = Looked closer at { $view }
# Step: Parvel looked closer at two parts of the photo. Room: a full chat line, about 300 pt, wraps.
# $first: the first close-up (“caption-closer”).
# $second: the second close-up (“caption-closer”).
step-looked-closer-two = Looked closer at { $first } and { $second }
# Separator between close-ups (“ and ” with its spaces). Room: a few points.
step-looked-closer-separator = { " and " }
# Step: Parvel measured the straight lines of the photo. Room: a full chat line, about 300 pt, wraps.
# $lines: one text per line (“step-level-is-level” and the like), joined by “step-level-separator”.
step-level = Measured the straight lines: { $lines }
# Step: Parvel measured the straight lines and found none. Room: a full chat line, about 300 pt, wraps.
step-level-none = Measured the straight lines: none found
# Separator between the measured lines (a semicolon and a space). Room: a few points.
step-level-separator = { "; " }
# The colour in which a measured line is drawn on the level image, inside the line texts below. Room: a full chat line, about 300 pt, wraps.
# $colour: red, yellow, cyan, magenta, lime, orange or white (keep these keys).
step-level-colour =
    { $colour ->
        [red] red
        [yellow] yellow
        [cyan] cyan
        [magenta] magenta
        [lime] lime
        [orange] orange
       *[white] white
    }
# A horizontal line that is level. Room: a full chat line, about 300 pt, wraps.
# $colour: the line’s colour (“step-level-colour”).
step-level-is-level = { $colour } is level
# A vertical line that is plumb. Room: a full chat line, about 300 pt, wraps.
# $colour: the line’s colour (“step-level-colour”).
step-level-is-plumb = { $colour } is plumb
# A horizontal line lower on the right. Room: a full chat line, about 300 pt, wraps.
# $colour: the line’s colour (“step-level-colour”).
# $degrees: the tilt, with one decimal.
step-level-falls = { $colour } falls to the right by { $degrees }°
# A horizontal line higher on the right. Room: a full chat line, about 300 pt, wraps.
# $colour: the line’s colour (“step-level-colour”).
# $degrees: the tilt, with one decimal.
step-level-rises = { $colour } rises to the right by { $degrees }°
# A vertical line whose top leans right. Room: a full chat line, about 300 pt, wraps.
# $colour: the line’s colour (“step-level-colour”).
# $degrees: the tilt, with one decimal.
step-level-leans-right = { $colour } leans right by { $degrees }°
# A vertical line whose top leans left. Room: a full chat line, about 300 pt, wraps.
# $colour: the line’s colour (“step-level-colour”).
# $degrees: the tilt, with one decimal.
step-level-leans-left = { $colour } leans left by { $degrees }°

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)

# Caption of the photo as sent with your message. Room: about 250 pt.
caption-with-your-message = With your message
# Caption of the photo as sent with a photo search. Room: about 250 pt.
caption-sent-with-search = Sent with your search
# Caption of the photo after one of Parvel’s edits. Room: about 250 pt.
# $name: the edit’s name, as Parvel named it.
caption-after = After "{ $name }"
# Caption of the photo after an edit whose name is not known. Room: about 250 pt.
caption-after-an-apply = After an apply
# Caption of the photo as it was before Parvel’s first edit. Room: about 250 pt.
caption-original = Before Parvel's first edit
# Caption of the photo as it is now. Room: about 250 pt.
caption-now = Now
# Caption of a close-up, and one close-up inside “step-looked-closer”. Room: about 250 pt.
# $label: Parvel’s name for the part of the photo.
# $zoom: the close-up’s zoom in percent (a number).
caption-closer = "{ $label }" at { $zoom } %
# Caption of the image with the measured straight lines. Room: about 250 pt, wraps.
caption-level = The straight lines measured, a dashed level or plumb line beside each
# Caption of the photo after an undo. Room: about 250 pt.
caption-after-undo = After the undo
# Caption of the photo after a revert. Room: about 250 pt.
caption-after-revert = After the revert
# Caption of the photo as it is now, after other changes. Room: about 250 pt.
caption-photo-now = The photo now

## The chat: notes (a full line of the chat, wraps)

# Note after an undo. Room: a full chat line, about 300 pt, wraps.
# $names: the undone edits, each in “note-undid-name”, joined by “note-names-separator”.
# $count: the number of edits undone (a count; English does not use it).
note-undid = Undid { $names }.
# One undone edit inside “note-undid”. Room: a full chat line, about 300 pt, wraps.
# $name: the edit’s name, as Parvel named it.
note-undid-name = "{ $name }"
# Separator between edit names (a comma and a space). Room: a few points.
note-names-separator = { ", " }
# Note after a revert. Room: a full chat line, about 300 pt, wraps.
# $names: the reverted edits’ names, joined by “note-names-separator”.
# $count: the number of edits reverted (a count, 0 for none; English does not use it).
note-reverted = Reverted all of Parvel's steps ({ $names }).
# Note after the chat moved to another photo. Room: a full chat line, about 300 pt, wraps.
# $photo: the photo’s name as the chat shows it.
note-switched = Switched this chat to { $photo }.
# Note when the chat cannot be saved because the disk is full. Room: a full chat line, about 300 pt, wraps.
note-not-saving-disk-full = Your disk is full, so this chat isn’t being saved. Editing goes on; free some space to keep your next chats.
# Note when the chat cannot be saved. Room: a full chat line, about 300 pt, wraps.
note-not-saving = This chat can’t be saved, so it won’t be here next time. Editing goes on.
# Note when an edit was not made because its undo could not be saved on a full disk. Room: a full chat line, about 300 pt, wraps.
note-undo-not-saved-disk-full = Your disk is full, so Parvel can’t keep the undo for this edit and didn’t make it. Free some space and try again.
# Note when an edit was not made because its undo could not be saved. Room: a full chat line, about 300 pt, wraps.
note-undo-not-saved = Parvel couldn’t save the undo for this edit, so it didn’t make it. Try again.
# Note when Parvel’s undo history of the photo was damaged. Room: a full chat line, about 300 pt, wraps.
# Lightroom term: History (the panel).
note-journal-damaged = Parvel’s undo history for this photo was damaged and has been reset. Lightroom’s History still has every step.
# Note under the strength slider’s edit after the photo was changed by hand. Room: a full chat line, about 300 pt, wraps.
note-hand-edit = You changed the photo in Lightroom since this edit, so its strength can’t be changed here.
# Note when Lightroom’s preview is out of date. Room: a full chat line, about 300 pt, wraps.
# Lightroom terms: preview, Export, History.
note-render-stale = Lightroom’s preview of this photo is out of date, so Parvel renders it exactly, which adds an “Export” step to its History each time. Selecting another photo in Lightroom and then this one again clears it.
# Note when Lightroom’s preview is blank. Room: a full chat line, about 300 pt, wraps.
# Lightroom terms: preview, Export, History, Library › Previews › Build Standard-Sized Previews, Library module.
note-preview-blank = Lightroom’s preview of this photo is blank, so Parvel renders the photo itself, which adds an “Export” step to its History each time. To fix Lightroom’s preview, choose Library › Previews › Build Standard-Sized Previews in the Library module.
# Note when a disk is nearly full and Lightroom cannot make previews. Room: a full chat line, about 300 pt, wraps.
# $drive: the disk’s name.
# $free: the free space (“disk-size-megabytes” or “disk-size-gigabytes”).
note-low-disk-renders = Your disk “{ $drive }” is almost full ({ $free } free). Lightroom can’t make previews of your photos until there is more room: free some space.
# Note when a disk is nearly full. Room: a full chat line, about 300 pt, wraps.
# $drive: the disk’s name.
# $free: the free space (“disk-size-megabytes” or “disk-size-gigabytes”).
note-low-disk = Your disk “{ $drive }” is almost full ({ $free } free). Lightroom needs room to make previews of your photos: free some space before you edit.
# Free disk space in megabytes, inside the disk notes. Room: about 60 pt.
# $size: whole megabytes, formatted.
disk-size-megabytes = { $size } MB
# Free disk space in gigabytes, inside the disk notes. Room: about 60 pt.
# $size: gigabytes with one decimal, formatted.
disk-size-gigabytes = { $size } GB
# Note when Lightroom kept analysis data that Parvel turned on and off again. Room: a full chat line, about 300 pt, wraps.
# Lightroom terms: Upright, lens profile (Enable Profile Corrections).
# $what: upright, lens-profile or both (keep these keys).
note-analysis-kept =
    Lightroom kept its analysis data for { $what ->
        [upright] Upright
        [lens-profile] the lens profile
       *[both] Upright and the lens profile
    } on the photo (it cannot be removed from outside Lightroom); the setting is off again and the picture is unchanged, checked against a render from before.
# Note when computing a mask also updated other AI results. Room: a full chat line, about 300 pt, wraps.
# Lightroom term: mask, AI (Update AI settings).
# $results: the other results, in English, joined by “note-ai-elsewhere-separator”.
note-ai-elsewhere = While computing this mask, Lightroom also updated other AI results on the photo: { $results }.
# Separator between AI results (a semicolon and a space). Room: a few points.
note-ai-elsewhere-separator = { "; " }
# Note when your marked points could not be measured. Room: a full chat line, about 300 pt, wraps.
# $n: the number of points (a count).
# $error: why, in English.
note-points-unmeasured =
    { $n ->
        [one] Your marked point was not sent: it could not be measured ({ $error }). Place it again on the latest image.
       *[other] Your { $n } marked points were not sent: they could not be measured ({ $error }). Place them again on the latest image.
    }
# Note when your marked points were placed on an image too old to check. Room: a full chat line, about 300 pt, wraps.
# $n: the number of points (a count).
note-points-image-too-old =
    { $n ->
        [one] Your marked point was not sent: the image it was placed on is too old to check that it still points at the same thing. Place it again on the latest image.
       *[other] Your { $n } marked points were not sent: the image they were placed on is too old to check that they still point at the same things. Place them again on the latest image.
    }
# Note when the photo’s framing changed since your points were marked. Room: a full chat line, about 300 pt, wraps.
# Lightroom terms: crop, Transform, orientation.
# $n: the number of points (a count).
note-points-framing-changed =
    { $n ->
        [one] Your marked point was not sent: the photo’s framing changed since the image it was placed on (a crop, a transform or the orientation). Place it again on the latest image.
       *[other] Your { $n } marked points were not sent: the photo’s framing changed since the image they were placed on (a crop, a transform or the orientation). Place them again on the latest image.
    }

## The chat: how a turn ended without an answer (a full line of the chat, wraps)

# Turn end: the message needed more steps than one message may take. Room: a full chat line, about 300 pt, wraps.
ended-call-cap = Stopped here: one message can take only so many steps. Send another to go on.
# Turn end: you pressed Stop (shown without its final full stop). Room: a full chat line, about 300 pt, wraps.
ended-cancelled = Stopped.
# Turn end: Parvel declined, with its reason. Room: a full chat line, about 300 pt, wraps.
# $explanation: Parvel’s explanation, in the language it answered in.
ended-refused = Parvel can’t help with that: { $explanation }
# Turn end: Parvel declined without a reason. Room: a full chat line, about 300 pt, wraps.
ended-refused-plain = Parvel can’t help with that one.
# Turn end: the answer was cut off. Room: a full chat line, about 300 pt, wraps.
ended-truncated = The answer was cut off before it finished. Try again, or ask for less at once.
# Turn end: Parvel’s server failed. Room: a full chat line, about 300 pt, wraps.
ended-server-failed = Stopped: something went wrong.
# Turn end: something failed. Room: a full chat line, about 300 pt, wraps.
# $why: the reason, in English.
ended-failed = Stopped: { $why }
# Turn end: out of credits, no link known. Room: a full chat line, about 300 pt, wraps.
ended-out-of-credits = Stopped: you’re out of credits.
# Turn end: out of credits (account buying credits). Room: a full chat line, about 300 pt, wraps.
# $url: the address where credits are bought.
ended-out-of-credits-buy = Stopped: you’re out of credits. Buy credits at { $url }
# Turn end: auto-reload reached this month’s limit. Room: a full chat line, about 300 pt, wraps.
# $url: the address where credits are bought.
ended-paused-limit-buy = Stopped: auto-reload has reached this month’s limit. Buy credits at { $url }
# Turn end: the card was declined. Room: a full chat line, about 300 pt, wraps.
# $url: the address where credits are bought.
ended-card-declined-buy = Stopped: your card was declined, so credits weren’t added. Buy credits at { $url }
# Turn end: credits are being added. Room: a full chat line, about 300 pt, wraps.
ended-reload-pending = Stopped: credits are on their way; try again in a moment.
# Turn end: out of credits (account on a plan, or not known). Room: a full chat line, about 300 pt, wraps.
# $url: the address of the plans.
ended-out-of-credits-plan = Stopped: you’re out of credits. Choose a plan or upgrade at { $url }

### Errors, the account, credits and billing.

## Errors: a red row in the chat (with Try again where it helps), or the line under the header when Lightroom cannot be reached. Whole sentences; the row wraps

# Error row: an exact render would make Lightroom ask to update the photo’s AI edits. Wraps; room about 300 pt a line.
# Lightroom terms: preview, AI (Update AI settings), Develop, tool strip.
error-ai-update-pending = Lightroom has no usable preview of this photo, and an exact render would make it ask to update the photo’s AI edits first. Update them with the spinning arrows at the end of Develop’s tool strip, or select another photo in Lightroom and then this one again, and try again.
# Error row: Parvel’s server cannot be reached. Room: about 300 pt a line, wraps.
error-unreachable = Can’t reach Parvel right now. Check your internet connection, then try again.
# Error row: Parvel’s server did not answer in time. Room: about 300 pt a line, wraps.
error-server-slow = Parvel didn’t answer in time. Check your internet connection, then try again.
# Error row: the server is still finishing an earlier request. Room: about 300 pt a line, wraps.
error-call-in-progress = Parvel is still finishing your last request. Try again in a minute.
# Error row: the server refuses this version. Room: about 300 pt a line, wraps.
error-unsupported-client = This version of Parvel needs an update.
# Error row: out of credits (account on a plan, or not known). Room: about 300 pt a line, wraps.
error-out-of-credits = You’re out of credits. Choose a plan or upgrade on @WEB_DOMAIN@, then try again.
# Error row: this computer is not signed in. Room: about 300 pt a line, wraps.
error-not-signed-in = This computer isn’t signed in. Sign in, then try again.
# Error row: the server is busy. Room: about 300 pt a line, wraps.
error-busy = Parvel is busy right now. Try again in a minute.
# Error row: the sign-in could not be checked. Room: about 300 pt a line, wraps.
error-sign-in-unchecked = Parvel couldn’t check your sign-in just now. Try again in a minute.
# Error row: the server could not take the request. Room: about 300 pt a line, wraps.
error-cannot-take = Parvel couldn’t take that request. Start a new chat, or ask for less at once.
# Error row: the server failed. Room: about 300 pt a line, wraps.
error-server-failed = Something went wrong on Parvel’s side. Try again in a moment.
# Error row: Parvel itself failed. Room: about 300 pt a line, wraps.
error-crashed = Something went wrong in Parvel. Try again, or start a new chat.
# Error row: the disk is full (no drive known). Room: about 300 pt a line, wraps.
error-disk-full = Your disk is full. Free some space, then try again.
# Error row: a disk is nearly full. Room: about 300 pt a line, wraps.
# $drive: the disk’s name.
# $free: the free space (“disk-size-megabytes” or “disk-size-gigabytes”).
error-low-disk = Your disk “{ $drive }” is almost full ({ $free } free). Lightroom can’t make previews of your photos until there is more room: free some space, then try again.
# Error row: this window is older than the plug-in. Room: about 300 pt a line, wraps.
error-window-behind = This version of Parvel is older than its plug-in in Lightroom and needs an update.
# Error row and the photo search page: the plug-in was updated and Lightroom must restart. Room: about 300 pt a line, wraps.
error-restart-lightroom = Restart Lightroom to finish updating Parvel.
# Line under the header: Lightroom is not running or the plug-in is off. Room: about 300 pt a line, wraps.
# Lightroom term: Plug-in Manager (enabled).
error-no-bridge = Lightroom Classic is not running, or the Parvel plug-in is not enabled.
# Line under the header: the plug-in does not answer. Room: about 300 pt a line, wraps.
# Lightroom term: File › Plug-in Manager (Reload Plug-in).
error-not-answering = The Parvel plug-in in Lightroom is not answering. If Lightroom is busy, wait a moment; otherwise reload the plug-in (File > Plug-in Manager).
# Error row: no photo is selected in Lightroom. Room: about 300 pt a line, wraps.
error-no-target-photo = No photo is selected in Lightroom. Select one and try again.
# Error row: the photo could not be read. Room: about 300 pt a line, wraps.
# Lightroom term: Develop module.
error-could-not-read = Could not read the photo. Make sure Lightroom Classic is running, a photo is selected, and you are in the Develop module.
# Error row and note: the photo’s original file is missing. Room: about 300 pt a line, wraps.
# Lightroom terms: Smart Preview, Library › Previews › Build Smart Previews.
error-original-missing = Lightroom can’t find the original file of this photo, so Parvel can’t see or edit it. If it is on a drive that isn’t connected, connect it; or build a Smart Preview (Library › Previews › Build Smart Previews) to edit without it.
# Error row: Lightroom refused a request. Room: about 300 pt a line, wraps.
# $detail: Lightroom’s or the plug-in’s words, in English.
error-lightroom = Lightroom could not do what was asked: { $detail }
# Error row: any other failure. Room: about 300 pt a line, wraps.
# $detail: what failed, in English.
error-other = Something went wrong: { $detail }
# Error row: Lightroom’s image of the photo is out of date. Room: about 300 pt a line, wraps.
error-stale-image = Lightroom’s image of this photo is out of date, and Parvel couldn’t render it exactly. Select another photo in Lightroom, then this one again, and try again.
# Error row: Lightroom’s image is out of date and an exact render would ask to update AI edits. Room: about 300 pt a line, wraps.
# Lightroom terms: AI (Update AI settings), Develop, tool strip.
error-stale-image-ai = Lightroom’s image of this photo is out of date, and rendering it exactly would make Lightroom ask to update the photo’s AI edits first. Select another photo in Lightroom, then this one again, and try again. Updating the AI edits (the spinning arrows at the end of Develop’s tool strip) also lets Parvel render it exactly.
# Error row: Lightroom has another catalog open. Room: about 300 pt a line, wraps.
# Lightroom term: catalog.
error-other-photo = Lightroom has another catalog open, so this chat’s photo isn’t there. Select a photo to go on.
# Updating screen and error rows while the window updates itself. Room: about 300 pt a line, wraps.
error-updating-itself = Parvel is updating itself and reopens in a moment.
# Error row: this version must be updated; the Download button follows. Room: about 300 pt a line, wraps.
error-needs-update = This version of Parvel needs an update. Download opens @WEB_DOMAIN@, where you can get the latest version.
# Why this computer is signed out, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: the server signed it out. Room: about 300 pt a line, wraps.
error-signed-out-by-server = Parvel’s server signed this computer out.
# Error row: no image to mark points on. Room: about 300 pt a line, wraps.
# $error: why, a whole sentence (one of the error texts above).
error-snapshot-failed = Could not get an image of the photo to mark points on. { $error }
# Error row: the strength could not be changed. Room: about 300 pt a line, wraps.
# $error: why, a whole sentence (one of the error texts above).
error-strength-failed = Could not change the strength: { $error }
# Error row: an undo failed. Room: about 300 pt a line, wraps.
# $error: why, a whole sentence (one of the error texts above).
error-undo-failed = Could not undo: { $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)

# Status line while the server has been silent for 10 seconds or more. Room: about 240 pt.
# $seconds: the whole seconds waited (a number).
state-waiting = Waiting for Parvel… { $seconds } s
# Status line while a chat opens. Room: about 240 pt.
state-opening = Opening the photo…
# Status line during an undo or revert. Room: about 240 pt.
state-restoring = Restoring the photo…
# Status line while an image for the point picker is made. Room: about 240 pt.
state-rendering = Getting the photo from Lightroom…
# Status line after Stop. Room: about 240 pt.
state-stopping = Stopping…
# Status line as a message is sent. Room: about 240 pt.
state-starting = Starting…
# Status line while Parvel thinks. Room: about 240 pt.
state-thinking = Thinking…
# Status line while Parvel writes its answer. Room: about 240 pt.
state-writing = Writing…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own

# Tag of a development build. Room: about 120 pt.
# $host: the server’s host (and port), for example “localhost:8787”.
state-server-tag-dev-host = Dev · { $host }
# Short tag of a development build. Room: about 30 pt.
state-server-tag-dev = Dev
# Tooltip of the tag in a development build. Room: about 300 pt, wraps.
# $folder: the settings folder’s name (“Parvel Dev”).
# $server: the server’s address.
state-server-tag-dev-tip = Development build: settings in “{ $folder }”, server { $server }
# Tooltip of the tag on another server than the build’s own. Room: about 300 pt, wraps.
# $server: the server’s address.
# $default: the build’s own server address.
state-server-tag-other-tip = Server { $server }, not this build’s own ({ $default })

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)

# Footer on a server without accounts: what this window’s answers cost. Room: about 160 pt.
# $dollars: the cost, already formatted as dollars (“$0.042”).
credits-footer-dollars = { $dollars } in this window
# Footer: credits spent in this window (credits not known). Room: about 180 pt.
# $spent: the credits spent, formatted.
credits-footer-spent = { $spent } credits in this window
# Shorter form of the line above. Room: about 120 pt.
# $spent: the credits spent, formatted.
credits-footer-used = { $spent } credits used
# Footer: credits spent in this window and credits left. Room: about 260 pt.
# $spent: the credits spent, formatted.
# $left: the credits left, formatted.
credits-footer-spent-left = { $spent } credits in this window · { $left } left
# Footer: credits left. Room: about 130 pt.
# $left: the credits left, formatted.
credits-footer-left = { $left } credits left
# Footer: credits left, shortest. Room: about 80 pt.
# $left: the credits left, formatted.
credits-footer-balance = { $left } credits

## The footer credits’ tooltip

# Tooltip of the footer’s credits for accounts that buy credits. Room: about 300 pt, wraps.
# $auto_reload: the state of auto-reload (“billing-auto-reload-on” and the like).
credits-tip-auto-reload = Auto-reload: { $auto_reload }.
# Tooltip of the footer’s credits on a plan with a known period end. Room: about 300 pt, wraps.
# $plan: the plan’s name (“Pro”, “Basic”).
# $day: the last day of the period, formatted.
credits-tip-plan-until = { $plan } plan. This month’s credits last until { $day }.
# Tooltip of the footer’s credits on a plan. Room: about 300 pt.
# $plan: the plan’s name (“Pro”, “Basic”).
credits-tip-plan = { $plan } plan.
# Tooltip of the footer’s credits without a plan, with a known period end. Room: about 300 pt, wraps.
# $site: the web site’s host.
# $day: the last day of the period, formatted.
credits-tip-no-plan-until = No plan yet: choose one on { $site }. This month’s credits last until { $day }.
# Tooltip of the footer’s credits without a plan. Room: about 300 pt.
# $site: the web site’s host.
credits-tip-no-plan = No plan yet: choose one on { $site }.

## Settings › Account: the account’s facts, label and value (labels about 14 characters)

# Settings › Account: label of the row that says when this computer signed in. Room: about 90 pt.
account-row-signed-in = Signed in
# Settings › Account: label of the e-mail row. Room: about 90 pt.
account-row-email = Email
# Settings › Account: label of this computer’s name. Room: about 90 pt.
account-row-device = Device
# Settings › Account: label of the plan row. Room: about 90 pt.
account-row-plan = Plan
# Settings › Account: label of the credits row. Room: about 90 pt.
account-row-credits = Credits
# Settings › Account: label of the auto-reload row. Room: about 90 pt.
account-row-auto-reload = Auto-reload
# Settings › Account: label of the row with the period’s last day. Room: about 90 pt.
account-row-month-ends = Month ends
# Settings › Account: label of the version row. Room: about 90 pt.
account-row-version = Version
# Settings › Account: value of “Signed in” for a computer signed in without an account. Room: about 200 pt.
account-shared-token = with a shared token (no account)
# Settings › Account: value of “Plan” without a plan. Room: about 160 pt.
account-plan-none = None yet
# Settings › Account: value of “Credits”. Room: about 160 pt.
# $credits: the credits left, formatted.
account-credits-left = { $credits } left

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)

# Signed in less than a minute ago. Room: about 100 pt.
account-signed-in-just-now = just now
# Signed in minutes ago. Room: about 120 pt.
# $n: the whole minutes (a count).
account-signed-in-minutes =
    { $n ->
        [one] { $n } minute ago
       *[other] { $n } minutes ago
    }
# Signed in hours ago. Room: about 120 pt.
# $n: the whole hours (a count).
account-signed-in-hours =
    { $n ->
        [one] { $n } hour ago
       *[other] { $n } hours ago
    }
# Signed in days ago. Room: about 120 pt.
# $n: the whole days (a count).
account-signed-in-days =
    { $n ->
        [one] { $n } day ago
       *[other] { $n } days ago
    }
# Signed in eight weeks ago or more. Room: about 120 pt.
# $day: the day of the sign-in, formatted.
account-signed-in-on = on { $day }

## Notes about signing in and out, above the message box until dismissed

# Note after a sign-in. Wraps; room about 260 pt a line.
account-signed-in = Signed in.
# Note after a sign-in with a known e-mail address. Room: about 260 pt a line, wraps.
# $email: the account’s e-mail address.
account-signed-in-as = Signed in as { $email }.
# Note after a sign-in with a problem. Room: about 260 pt a line, wraps.
# $warning: the problem, a whole sentence (“account-not-saved” or “account-nowhere-to-save”).
account-signed-in-warning = Signed in. { $warning }
# Note after a sign-in with a known e-mail address and a problem. Room: about 260 pt a line, wraps.
# $email: the account’s e-mail address.
# $warning: the problem, a whole sentence (“account-not-saved” or “account-nowhere-to-save”).
account-signed-in-as-warning = Signed in as { $email }. { $warning }
# Inside the sign-in notes: the sign-in could not be saved. Room: about 260 pt a line, wraps.
# $error: why, in English.
account-not-saved = The sign-in could not be saved ({ $error }); it lasts until Parvel closes.
# Inside the sign-in notes: there is no folder to save the sign-in in. Room: about 260 pt a line, wraps.
account-nowhere-to-save = The sign-in could not be saved (Parvel has no settings folder here); it lasts until Parvel closes.
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: Parvel’s server does not accept the web site’s sign-in. Room: about 260 pt a line, wraps.
# $server: the address of Parvel’s server.
# $web: the address of the web site.
account-server-refuses = Parvel's server ({ $server }) does not accept the sign-in from { $web }.
# A problem after signing out, inside “account-signed-out-problems”: the sign-in could not be removed from this computer. Room: about 260 pt a line, wraps.
# $error: the file and why, in English.
account-not-removed = The sign-in could not be removed from { $error }.
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: the web site could not be reached. Room: about 260 pt a line, wraps.
# $why: why, in English.
account-sign-in-unreachable = @WEB_DOMAIN@ could not be reached ({ $why }).
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: the code expired. Room: about 260 pt a line, wraps.
account-sign-in-expired = The sign-in code expired before it was approved. Sign in again for a new code.
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: the sign-in was turned down on the web site. Room: about 260 pt a line, wraps.
account-sign-in-denied = The sign-in was not approved.
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: the code was not accepted. Room: about 260 pt a line, wraps.
account-sign-in-invalid = The sign-in code was not accepted. Sign in again for a new code.
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: too many codes, with the wait. Room: about 260 pt a line, wraps.
# $minutes: the minutes to wait (a count).
account-sign-in-too-many =
    Too many sign-in codes were asked for from this address; try again in { $minutes ->
        [one] { $minutes } minute
       *[other] { $minutes } minutes
    }.
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: too many codes, no wait known. Room: about 260 pt a line, wraps.
account-sign-in-too-many-later = Too many sign-in codes were asked for from this address; try again later.
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: any other failure. Room: about 260 pt a line, wraps.
# $why: why, in English.
account-sign-in-failed = The sign-in failed: { $why }.
# Why a sign-in ended, shown like the failures above: Cancel was pressed. Room: about 260 pt a line, wraps.
account-sign-in-cancelled = The sign-in was cancelled.
# Inside “account-not-revoked”: the web site could not be reached. Room: about 200 pt.
account-site-unreachable = the web site could not be reached
# A problem after signing out, inside “account-signed-out-problems”: the sign-in still works on the web site. Room: about 260 pt a line, wraps.
# $why: why (“account-site-unreachable”, or a reason in English).
# $page: the address of the account’s devices page.
account-not-revoked = The sign-in was not revoked on @WEB_DOMAIN@ ({ $why }): it works until you sign this computer out at { $page }.
# Note after signing out with problems. Room: about 260 pt a line, wraps.
# $problems: the problems, whole sentences joined by spaces.
account-signed-out-problems = Signed out here. { $problems }

## Money and credit packs (credits bought in packs, with auto-reload)

# An amount below one dollar, in cents. Room: about 40 pt.
# $cents: the amount in cents (a number, 1 to 99).
# $dollars: the same amount as dollars with two decimals, formatted (“$0.26”), for languages that do not write cents; English does not use it.
billing-money-cents = { $cents }¢
# Auto-reload’s state when on. Room: about 300 pt, wraps.
# $reload: the amount of one reload, as money.
# $threshold: the credits below which it reloads (a number).
# $reloaded: what was reloaded this month, as money.
# $limit: the monthly limit, as money.
billing-auto-reload-on = On: { $reload } below { $threshold } credits, { $reloaded } of { $limit } this month
# Auto-reload’s state at the monthly limit. Room: about 240 pt.
# $limit: the monthly limit, as money.
billing-auto-reload-paused = Paused at this month’s { $limit } limit
# Auto-reload’s state after a declined card. Room: about 160 pt.
billing-auto-reload-declined = Card declined
# Auto-reload’s state when off. Room: about 160 pt.
billing-auto-reload-off = Off

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words

# Out of credits, first sentence. Room: about 300 pt a line, wraps.
billing-out-of-credits = You’re out of credits.
# Out of credits: auto-reload reached its monthly limit. Room: about 300 pt a line, wraps.
# $limit: the monthly limit, as money.
billing-limit-reached-amount = Auto-reload has reached this month’s { $limit } limit.
# Out of credits: auto-reload reached its monthly limit (amount not known). Room: about 300 pt a line, wraps.
billing-limit-reached = Auto-reload has reached this month’s limit.
# Out of credits: the card was declined. Room: about 300 pt a line, wraps.
billing-card-declined = Your card was declined, so credits weren’t added.
# Out of credits: credits are being added. Room: about 300 pt a line, wraps.
billing-reload-pending = Credits are on their way; try again in a moment.
# Out of credits in the chat, for accounts that buy credits. Room: about 300 pt a line, wraps.
# $sentence: the first sentence (one of the four above).
# $site: the web site’s host.
billing-buy-then-try = { $sentence } Buy credits opens { $site }, then try again.
# Out of credits in Settings › Account, for accounts that buy credits. Room: about 300 pt a line, wraps.
# $sentence: the first sentence (one of the four above).
# $site: the web site’s host.
billing-buy = { $sentence } Buy credits opens { $site }.
# Out of credits in the chat, for accounts on plans. Room: about 300 pt a line, wraps.
# $plan: none (no plan yet), plan (on a plan) or unknown (keep these keys).
# $site: the web site’s host.
billing-plans-chat =
    { $plan ->
        [none] You’re out of credits. Get credits opens { $site }, where you can choose a plan. Then try again.
        [plan] You’ve used this month’s credits. Get credits opens { $site }, where you can upgrade for more now. Then try again.
       *[unknown] You’re out of credits. Get credits opens { $site }, where you can choose a plan or upgrade. Then try again.
    }
# Out of credits in Settings › Account, for accounts on plans. Room: about 300 pt a line, wraps.
# $plan: none (no plan yet), plan (on a plan) or unknown (keep these keys).
# $site: the web site’s host.
billing-plans-note =
    { $plan ->
        [none] You’re out of credits. Get credits opens { $site }, where you can choose a plan.
        [plan] You’ve used this month’s credits. Get credits opens { $site }, where you can upgrade for more now.
       *[unknown] You’re out of credits. Get credits opens { $site }, where you can choose a plan or upgrade.
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)

# Photo search page: label of the price row. Room: about 90 pt.
billing-row-price = Price
# Photo search page: label of the catalog row. Room: about 90 pt.
billing-row-catalog = This catalog
# Photo search page: label of the credits row. Room: about 90 pt.
billing-row-credits = Your credits
# Photo search page: value of “Price”. Wraps; room about 200 pt a line.
# $credits: the credits for that many photos (a count).
# $photos: the number of photos (1,000, a number).
# $price: the same as money.
billing-per-thousand = About { $credits ->
        [one] { $credits } credit
       *[other] { $credits } credits
    } per { $photos } photos (about { $price }).
# Photo search page: value of “This catalog” while Lightroom is closed. Room: about 200 pt a line, wraps.
billing-catalog-not-counted = Not counted: Lightroom Classic isn’t open.
# Photo search page: value of “This catalog” while counting. Room: about 200 pt a line, wraps.
billing-catalog-counting = Counting the photos…
# Photo search page: value of “This catalog” for an empty catalog. Room: about 200 pt a line, wraps.
billing-catalog-none = No photos yet.
# Photo search page: value of “This catalog” when the free index covers it. Room: about 200 pt a line, wraps.
# $photos: the number of photos (a count).
billing-catalog-all-free =
    { $photos ->
        [one] { $photos } photo, all within the free index.
       *[other] { $photos } photos, all within the free index.
    }
# Photo search page: value of “This catalog”, the count alone. Room: about 200 pt a line, wraps.
# $photos: the number of photos (a count).
billing-catalog-photos =
    { $photos ->
        [one] { $photos } photo.
       *[other] { $photos } photos.
    }
# Photo search page: value of “This catalog” when part of it is beyond the free index. Room: about 200 pt a line, wraps.
# $photos: the number of photos (a count).
# $paid: the photos beyond the free index (a number).
# $credits: the credits their indexing costs (a count).
# $price: the same as money.
billing-catalog-beyond =
    { $photos ->
        [one] { $photos } photo, { $paid } beyond the free index: about { $credits ->
            [one] { $credits } credit
           *[other] { $credits } credits
        } (about { $price }).
       *[other] { $photos } photos, { $paid } beyond the free index: about { $credits ->
            [one] { $credits } credit
           *[other] { $credits } credits
        } (about { $price }).
    }
# Photo search page: value of “This catalog” without a free index. Room: about 200 pt a line, wraps.
# $photos: the number of photos (a count).
# $credits: the credits its indexing costs (a count).
# $price: the same as money.
billing-catalog-cost =
    { $photos ->
        [one] { $photos } photo: about { $credits ->
            [one] { $credits } credit
           *[other] { $credits } credits
        } (about { $price }).
       *[other] { $photos } photos: about { $credits ->
            [one] { $credits } credit
           *[other] { $credits } credits
        } (about { $price }).
    }
# Photo search page: value of “Your credits” when they are enough. Room: about 200 pt a line, wraps.
# $have: your credits (a count).
billing-credits-enough = { $have ->
        [one] { $have } credit
       *[other] { $have } credits
    }, enough for this catalog.
# Photo search page: value of “Your credits” when auto-reload covers the rest. Room: about 200 pt a line, wraps.
# $have: your credits (a count).
# $reloads: the reloads needed (a count).
# $reload: the amount of one reload, as money.
billing-credits-reloads =
    { $reloads ->
        [one] { $have ->
            [one] { $have } credit
           *[other] { $have } credits
        }. With auto-reload, about { $reloads } reload of { $reload }.
       *[other] { $have ->
            [one] { $have } credit
           *[other] { $have } credits
        }. With auto-reload, about { $reloads } reloads of { $reload }.
    }
# Photo search page: value of “Your credits” when auto-reload’s monthly limit stops indexing. Room: about 200 pt a line, wraps.
# $have: your credits (a count).
# $needed: the reloads needed (a count).
# $limit: the monthly limit, as money.
# $photos: about where indexing pauses (a number).
billing-credits-pauses-limit =
    { $needed ->
        [one] { $have ->
            [one] { $have } credit
           *[other] { $have } credits
        }. This catalog needs about { $needed } reload; the limit is { $limit } a month, so indexing pauses near { $photos } photos until you resume auto-reload.
       *[other] { $have ->
            [one] { $have } credit
           *[other] { $have } credits
        }. This catalog needs about { $needed } reloads; the limit is { $limit } a month, so indexing pauses near { $photos } photos until you resume auto-reload.
    }
# Photo search page: value of “Your credits” when the reloads left this month stop indexing. Room: about 200 pt a line, wraps.
# $have: your credits (a count).
# $needed: the reloads needed (a count).
# $left: the reloads left this month (a number).
# $photos: about where indexing pauses (a number).
billing-credits-pauses-left =
    { $needed ->
        [one] { $have ->
            [one] { $have } credit
           *[other] { $have } credits
        }. This catalog needs about { $needed } reload; { $left } more this month, so indexing pauses near { $photos } photos until you resume auto-reload.
       *[other] { $have ->
            [one] { $have } credit
           *[other] { $have } credits
        }. This catalog needs about { $needed } reloads; { $left } more this month, so indexing pauses near { $photos } photos until you resume auto-reload.
    }
# Photo search page: value of “Your credits” when none are left above the reserve. Room: about 200 pt a line, wraps.
# $have: your credits (a count).
# $keep: the credits indexing keeps for editing (a count).
billing-credits-keeps = { $have ->
        [one] { $have } credit
       *[other] { $have } credits
    }. Indexing keeps { $keep ->
        [one] { $keep } credit
       *[other] { $keep } credits
    } for editing, so it goes on once you buy more.
# Photo search page: value of “Your credits” when they cover part of the catalog. Room: about 200 pt a line, wraps.
# $have: your credits (a count).
# $photos: about how many photos they cover (a number).
# $keep: the credits indexing keeps for editing (a count).
billing-credits-covers = { $have ->
        [one] { $have } credit
       *[other] { $have } credits
    }, enough for about { $photos } photos. Indexing then pauses, keeping { $keep ->
        [one] { $keep } credit
       *[other] { $keep } credits
    } for editing, until you buy more.
# Photo search page: button that turns photo search on. Room: full width, about 280 pt.
billing-start-indexing = Start indexing
# Photo search page: the same button when indexing costs credits. Room: about 280 pt.
# $price: the cost, as money.
billing-start-indexing-price = Start indexing, about { $price }

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)

# Value of “Time left” under a minute. Room: about 160 pt.
search-time-under-minute = under a minute
# Value of “Time left” in minutes. Room: about 160 pt.
# $n: the minutes (a count).
search-time-minutes =
    { $n ->
        [one] about { $n } minute
       *[other] about { $n } minutes
    }
# Value of “Time left” in hours. Room: about 160 pt.
# $n: the hours (a count).
search-time-hours =
    { $n ->
        [one] about { $n } hour
       *[other] about { $n } hours
    }
# Value of “Time left” in days. Room: about 160 pt.
# $n: the days (a count).
search-time-days =
    { $n ->
        [one] about { $n } day
       *[other] about { $n } days
    }

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)

# State sentence: photo search is off. Room: two or three lines of about 260 pt.
search-sentence-off = Photo search is off.
# State sentence: this computer is not signed in. Room: two or three lines of about 260 pt.
search-sentence-not-signed-in = Indexing waits until this computer is signed in.
# State sentence: no catalog is open yet. Room: two or three lines of about 260 pt.
search-sentence-no-catalog = Waiting for Lightroom Classic.
# State sentence: the index is being updated after an update of Parvel. Room: two or three lines of about 260 pt.
search-sentence-updating = Updating the index after an update of Parvel. This takes a minute or so, once.
# State sentence: indexing stopped on an error and restarts. Room: two or three lines of about 260 pt.
search-sentence-crashed = Indexing stopped on an internal error. It starts again in a minute.
# State sentence: indexing stopped on an error until Parvel opens again. Room: two or three lines of about 260 pt.
search-sentence-crashed-stopped = Indexing stopped on an internal error. It starts again when Parvel is next opened.
# State sentence: reading the catalog. Room: two or three lines of about 260 pt.
# Lightroom term: catalog.
search-sentence-scanning = Reading your catalog. Indexing starts after.
# State sentence: indexing. Room: two or three lines of about 260 pt.
search-sentence-indexing = Indexing in the background.
# State sentence: up to date. Room: two or three lines of about 260 pt.
search-sentence-up-to-date = Up to date.
# State sentence: photo search needs a plan. Room: two or three lines of about 260 pt.
search-sentence-needs-plan = Paused: photo search comes with a plan.
# State sentence: photo search needs a first purchase of credits. Room: two or three lines of about 260 pt.
search-sentence-needs-purchase = Paused: photo search opens once you’ve bought credits.
# State sentence: paused on battery power. Room: two or three lines of about 260 pt.
search-sentence-paused-battery = Paused while on battery power.
# State sentence: paused while Parvel answers. Room: two or three lines of about 260 pt.
search-sentence-paused-agent-turn = Paused while Parvel works.
# State sentence: paused while points are marked. Room: two or three lines of about 260 pt.
search-sentence-paused-point-picker = Paused while you mark points.
# State sentence: paused while Lightroom is busy. Room: two or three lines of about 260 pt.
search-sentence-paused-lightroom-busy = Paused while Lightroom is busy with work of its own; it looks again every few minutes.
# State sentence: paused while Lightroom is closed. Room: two or three lines of about 260 pt.
search-sentence-paused-lightroom-closed = Paused until Lightroom Classic is open.
# State sentence: paused with the Pause button. Room: two or three lines of about 260 pt.
search-sentence-paused-by-you = Paused by you.
# State sentence: paused while the server is busy. Room: two or three lines of about 260 pt.
search-sentence-paused-server = Paused for a moment: Parvel is busy.
# State sentence: paused while the disk is nearly full. Room: two or three lines of about 260 pt.
search-sentence-paused-low-disk = Paused while the disk is nearly full.
# State sentence: paused while Lightroom uses a lot of memory. Room: two or three lines of about 260 pt.
search-sentence-paused-lightroom-memory = Paused while Lightroom is using a lot of memory (restarting it frees it).
# State sentence: paused while the window is closed. Room: two or three lines of about 260 pt.
search-sentence-paused-window-closed = Paused while this window is closed.
# State sentence: the free index is used up. Room: two or three lines of about 260 pt.
search-sentence-free-index-used = Your free index is used.
# State sentence: the free index belongs to another catalog. Room: two or three lines of about 260 pt.
search-sentence-free-index-other-catalog = Your free index is in use for another catalog.
# State sentence: out of credits. Room: two or three lines of about 260 pt.
search-sentence-no-credits = Paused: you’re out of credits.
# State sentence: the disk is full. Room: two or three lines of about 260 pt.
search-sentence-disk-full = Stopped: your disk is full. Free some space; indexing goes on by itself.
# State sentence: the index is being rebuilt. Room: two or three lines of about 260 pt.
search-sentence-rebuilding = The photo index was damaged and is being rebuilt from Parvel’s copy.
# State sentence: the credits left are kept for editing. Room: two or three lines of about 260 pt.
# $n: the credits kept (a count).
search-sentence-credits-kept =
    { $n ->
        [one] Paused: indexing keeps { $n } credit for editing.
       *[other] Paused: indexing keeps { $n } credits for editing.
    }

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)

# Line under “Indexing with credits”: photos waiting and what they cost. Wraps; room about 280 pt a line.
# $n: the photos not indexed (a count).
# $credits: what indexing them costs, in whole credits (a count).
search-waiting =
    { $n ->
        [one] { $n } photo is not indexed; indexing it costs about { $credits ->
            [one] { $credits } credit
           *[other] { $credits } credits
        }.
       *[other] { $n } photos are not indexed; indexing them costs about { $credits ->
            [one] { $credits } credit
           *[other] { $credits } credits
        }.
    }

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)

# Value of “Included”: the free index is not used yet, with its size. Room: about 180 pt.
# $n: the photos the free index covers (a count).
search-free-not-started-limit =
    { $n ->
        [one] Not started (up to { $n } photo)
       *[other] Not started (up to { $n } photos)
    }
# Value of “Included”: the free index is not used yet. Room: about 180 pt.
search-free-not-started = Not started
# Value of “Included”: how much of the free index is used. Room: about 180 pt.
# $used: the photos indexed for free so far (a number).
# $n: the photos the free index covers (a count).
search-free-used-of =
    { $n ->
        [one] { $used } of { $n } photo used
       *[other] { $used } of { $n } photos used
    }
# Value of “Included”: the free index is in use for this catalog. Room: about 180 pt.
search-free-this-catalog = In use for this catalog
# Value of “Included”: the free index is used up. Room: about 180 pt.
search-free-used = Used
# Value of “Included”: the free index is in use for another catalog. Room: about 180 pt.
search-free-other-catalog = In use for another catalog
# Value of “Included”: the account has no free index. Room: about 180 pt.
search-free-none = None on this account

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)

# Footer: indexing stopped on an error. Room: about 220 pt.
search-footer-crashed = Photo search stopped on an error
# Footer: short form. Room: about 100 pt.
search-footer-crashed-short = Search stopped
# Footer: indexing waits for a sign-in. Room: about 220 pt.
search-footer-sign-in = Photo search: sign in to index
# Footer: short form. Room: about 100 pt.
search-footer-sign-in-short = Sign in to index
# Footer: Lightroom must be restarted. Room: about 220 pt.
search-footer-restart = Photo search: restart Lightroom
# Footer: short form. Room: about 100 pt.
search-footer-restart-short = Restart Lightroom
# Footer: waiting for Lightroom’s catalog. Room: about 220 pt.
search-footer-waiting-lightroom = Photo search: waiting for Lightroom
# Footer: short form. Room: about 100 pt.
search-footer-waiting-lightroom-short = Waiting for Lightroom
# Footer: the index is updated after an update of Parvel. Room: about 220 pt.
search-footer-updating = Photo search: updating the index…
# Footer: short form. Room: about 100 pt.
search-footer-updating-short = Updating the index…
# Footer: reading the catalog, with counts. Room: about 220 pt.
# $seen: the photos read so far (a number).
# $total: the photos in the catalog (a number).
search-footer-scanning = Reading the catalog { $seen } of { $total }
# Footer: reading the catalog, shorter. Room: about 160 pt.
# $percent: how much is read, formatted (“42%”).
search-footer-scanning-percent = Reading the catalog { $percent }
# Footer: reading the catalog, shorter still. Room: about 100 pt.
# $percent: how much is read, formatted (“42%”).
search-footer-scanning-short = Reading { $percent }
# Footer: reading the catalog, shortest. Room: about 40 pt.
# $percent: how much is read, formatted (“42%”).
search-footer-scanning-shortest = { $percent }
# Footer: indexing, with counts. Room: about 220 pt.
# $indexed: the photos indexed (a number).
# $total: the photos in the catalog (a number).
search-footer-indexing = Indexing photos { $indexed } of { $total }
# Footer: indexing, shorter. Room: about 160 pt.
# $indexed: the photos indexed (a number).
# $total: the photos in the catalog (a number).
search-footer-indexing-short = Indexing { $indexed } of { $total }
# Footer: indexing, shorter still. Room: about 100 pt.
# $percent: how much is indexed, formatted (“42%”).
search-footer-indexing-percent = Indexing { $percent }
# Footer: indexing, shortest. Room: about 40 pt.
# $percent: how much is indexed, formatted (“42%”).
search-footer-indexing-shortest = { $percent }
# Footer: photos waiting for their description. Room: about 220 pt.
# $n: the photos waiting (a count).
search-footer-waiting =
    { $n ->
        [one] Waiting for { $n } description
       *[other] Waiting for { $n } descriptions
    }
# Footer: short form. Room: about 100 pt.
# $n: the photos waiting (a number).
search-footer-waiting-short = Waiting for { $n }
# Footer: photos that could not be indexed. Room: about 220 pt.
# $n: the photos that failed (a count).
search-footer-failed =
    { $n ->
        [one] { $n } photo could not be indexed
       *[other] { $n } photos could not be indexed
    }
# Footer: short form. Room: about 100 pt.
# $n: the photos that failed (a number).
search-footer-failed-short = { $n } not indexed
# Footer: indexing is paused, with the reason. Room: about 220 pt.
# $reason: why, in a few words (one of the “search-pause-short-” texts).
search-footer-paused = Indexing paused: { $reason }
# Footer: shorter form. Room: about 160 pt.
# $reason: why, in a few words (one of the “search-pause-short-” texts).
search-footer-paused-short = Paused: { $reason }
# Footer: shortest form. Room: about 60 pt.
search-footer-paused-shortest = Paused
# Footer: the free index is used up and photos wait. Room: about 220 pt.
# $n: the photos waiting (a count).
search-footer-free-used =
    { $n ->
        [one] Free index used: { $n } photo waiting
       *[other] Free index used: { $n } photos waiting
    }
# Footer: short form. Room: about 100 pt.
search-footer-free-used-short = Free index used
# Footer: the free index belongs to another catalog. Room: about 220 pt.
search-footer-free-other-catalog = Free index in use for another catalog
# Footer: short form. Room: about 100 pt.
search-footer-free-other-catalog-short = Free index in use
# Footer: indexing paused, the credits left are kept for editing. Room: about 220 pt.
search-footer-credits-low = Indexing paused: credits low
# Footer: short form. Room: about 100 pt.
search-footer-credits-low-short = Credits low
# Footer: indexing paused, out of credits. Room: about 220 pt.
search-footer-out-of-credits = Indexing paused: out of credits
# Footer: short form. Room: about 100 pt.
search-footer-out-of-credits-short = Out of credits
# Footer: the disk is full. Room: about 220 pt.
search-footer-disk-full = Indexing stopped: the disk is full
# Footer: short form. Room: about 100 pt.
search-footer-disk-full-short = Disk full
# Footer: the index is being rebuilt. Room: about 220 pt.
search-footer-rebuilding = Rebuilding the photo index
# Footer: short form. Room: about 100 pt.
search-footer-rebuilding-short = Rebuilding

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)

# Pause reason: on battery power. Room: about 120 pt.
search-pause-short-battery = on battery
# Pause reason: Parvel answers a message. Room: about 120 pt.
search-pause-short-agent-turn = Parvel is working
# Pause reason: points are being marked. Room: about 120 pt.
search-pause-short-point-picker = marking points
# Pause reason: Lightroom is busy. Room: about 120 pt.
search-pause-short-lightroom-busy = Lightroom is busy
# Pause reason: Lightroom is closed. Room: about 120 pt.
search-pause-short-lightroom-closed = Lightroom is closed
# Pause reason: the Pause button. Room: about 120 pt.
search-pause-short-by-you = by you
# Pause reason: the server is busy. Room: about 120 pt.
search-pause-short-server = Parvel is busy
# Pause reason: the disk is nearly full. Room: about 120 pt.
search-pause-short-low-disk = disk nearly full
# Pause reason: Lightroom uses a lot of memory. Room: about 120 pt.
search-pause-short-lightroom-memory = restart Lightroom
# Pause reason: the window is closed. Room: about 120 pt.
search-pause-short-window-closed = window closed
# Pause reason: photo search needs a plan. Room: about 120 pt.
search-pause-short-needs-plan = comes with a plan
# Pause reason: photo search needs a purchase of credits. Room: about 120 pt.
search-pause-short-needs-purchase = buy credits

## Photo search: the footer line’s tooltip

# Tooltip of the footer’s line when its longest wording shows. Room: about 300 pt.
search-footer-tip = Photo search: what indexing is doing, and its settings
# Tooltip of the footer’s line when a shorter wording shows. Room: about 300 pt.
# $words: the longest wording of the footer’s line.
search-footer-tip-words = Photo search: { $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)

# Settings list, Photo search row: off. Room: about 140 pt.
search-list-off = Off
# Settings list: on, nothing to do yet. Room: about 140 pt.
search-list-on = On
# Settings list: stopped on an error. Room: about 140 pt.
search-list-crashed = Stopped on an error
# Settings list: needs credits. Room: about 140 pt.
search-list-needs-credits = Needs credits
# Settings list: needs a plan. Room: about 140 pt.
search-list-needs-plan = Needs a plan
# Settings list: paused. Room: about 140 pt.
search-list-paused = Paused
# Settings list: waits for a sign-in. Room: about 140 pt.
search-list-waits-sign-in = Waits for sign-in
# Settings list: Lightroom must restart. Room: about 140 pt.
search-list-restart = Restart Lightroom
# Settings list: waits for Lightroom. Room: about 140 pt.
search-list-waits-lightroom = Waits for Lightroom
# Settings list: updating the index. Room: about 140 pt.
search-list-updating = Updating the index
# Settings list: reading the catalog. Room: about 140 pt.
search-list-reading = Reading the catalog
# Settings list: up to date. Room: about 140 pt.
search-list-up-to-date = Up to date
# Settings list: indexing. Room: about 140 pt.
# $percent: how much is indexed, formatted (“42%”).
search-list-indexed = { $percent } indexed
# Settings list: up to date, some photos failed. Room: about 140 pt.
# $n: the photos that failed (a number).
search-list-up-to-date-failed = Up to date, { $n } failed
# Settings list: paused on battery. Room: about 140 pt.
search-list-paused-battery = Paused on battery
# Settings list: paused, disk nearly full. Room: about 140 pt.
search-list-paused-low-disk = Paused: disk nearly full
# Settings list: the free index is used up. Room: about 140 pt.
search-list-free-used = Free index used
# Settings list: the free index belongs to another catalog. Room: about 140 pt.
search-list-free-in-use = Free index in use
# Settings list: credits low. Room: about 140 pt.
search-list-credits-low = Credits low
# Settings list: out of credits. Room: about 140 pt.
search-list-out-of-credits = Out of credits
# Settings list: disk full. Room: about 140 pt.
search-list-disk-full = Disk full
# Settings list: rebuilding the index. Room: about 140 pt.
search-list-rebuilding = Rebuilding the index

## Settings › Photo search while off: the enable page

# Photo search page: the opening paragraph. Wraps; room about 300 pt a line.
# Lightroom term: catalog.
search-enable-sentence = Ask in the chat for any photo in your catalog by what is in it, like "photos of gray cats". For that, Parvel first indexes the catalog.
# Photo search page: row title. Room: about 200 pt.
search-enable-sent = What is sent
# Photo search page: caption of “What is sent”. Room: about 260 pt a line, wraps.
search-enable-sent-words = A small preview of every photo in this catalog.
# Photo search page: row title. Room: about 200 pt.
search-enable-goes = Where it goes
# Photo search page: caption of “Where it goes”. Room: about 260 pt a line, wraps.
search-enable-goes-words = To Parvel’s server, then to the AI provider, which deletes it once described.
# Photo search page: row title. Room: about 200 pt.
search-enable-kept = What is kept
# Photo search page: caption of “What is kept”. Room: about 260 pt a line, wraps.
search-enable-kept-words = Descriptions on our server while you have an account (each preview is deleted there once described); the index on this computer.
# Photo search page: row title, also the label of the free index’s row. Room: about 90 pt.
search-enable-included = Included
# Photo search page: caption of “Included”. Room: about 260 pt a line, wraps.
search-enable-included-words = Indexing up to 100,000 photos, once per account.
# Photo search page: row title. Room: about 200 pt.
search-enable-runs = When it runs
# Photo search page: caption of “When it runs”. Room: about 260 pt a line, wraps.
search-enable-runs-words = In the background, while Lightroom Classic and this window are open.
# Photo search page: line when photo search needs a plan. Room: about 260 pt a line, wraps.
search-needs-plan-line = Photo search comes with a plan.
# Photo search page: line when photo search needs a first purchase of credits. Room: about 260 pt a line, wraps.
search-needs-purchase-line = Photo search opens once you’ve bought credits.
# Photo search page: full-width button that turns photo search on. Room: about 280 pt.
search-turn-on = Turn on
# Tooltip of Turn on. Room: about 280 pt.
search-turn-on-tip = Turns photo search on and starts indexing this catalog
# Photo search page: full-width button that turns photo search on, for accounts that buy credits. Room: about 280 pt.
search-start-indexing = Start indexing
# Tooltip of the disabled Start indexing button while the photos are not counted. Room: about 280 pt, wraps.
search-start-indexing-waits-tip = Waits until this catalog's photos are counted in Lightroom Classic
# Tooltip of Start indexing. Room: about 280 pt, wraps.
search-start-indexing-tip = Turns photo search on and starts indexing this catalog; photos beyond the free index use your credits
# Photo search page: full-width button that opens the plans. Room: about 280 pt.
search-subscribe = Subscribe
# Tooltip of Subscribe. Room: about 280 pt, wraps.
search-subscribe-tip = Opens the plans on @WEB_DOMAIN@: photo search comes with every plan, Basic and Pro
# Photo search page: full-width button that opens the account to buy credits. Room: about 280 pt.
search-buy-credits = Buy credits
# Tooltip of Buy credits. Room: about 280 pt, wraps.
search-buy-credits-tip = Opens your account on @WEB_DOMAIN@, where you buy credits

## Settings › Photo search while on

# Photo search page: title of the switch row. Room: about 200 pt.
search-switch = Photo search
# Photo search page: caption of the switch row. Room: about 260 pt a line, wraps.
search-switch-caption = Ask in the chat for any photo by what is in it.
# Tooltip of the switch. Room: about 280 pt, wraps.
search-switch-tip = Off stops indexing and search; the index is kept for when you turn it on again
# Photo search page: section title. Room: about 200 pt.
# Lightroom term: catalog.
search-this-catalog = This catalog
# Photo search page: caption while Lightroom makes previews. Room: about 260 pt a line, wraps.
# Lightroom term: preview.
search-rendering-previews = Rendering previews: Lightroom is making previews for photos that have none (the slow part).
# Photo search page: caption under the state sentence. Room: about 260 pt a line, wraps.
search-runs-while = Indexing runs while this window and Lightroom Classic are open; the window may be collapsed.
# Photo search page: button beside the state sentence while paused. Room: about 80 pt.
search-resume = Resume
# Tooltip of Resume. Room: about 200 pt.
search-resume-tip = Resume indexing
# Photo search page: button beside the state sentence. Room: about 80 pt.
search-pause = Pause
# Tooltip of Pause. Room: about 200 pt.
search-pause-tip = Pause indexing
# Photo search page: label of the catalog’s photo count. Room: about 110 pt.
search-row-catalog = Catalog
# Photo search page: label of the photos still to send. Room: about 110 pt.
search-row-to-send = To send
# Photo search page: label of the photos being described. Room: about 110 pt.
search-row-being-described = Being described
# Photo search page: label of the time left. Room: about 110 pt.
search-row-time-left = Time left
# Photo search page: value of “Catalog”. Room: about 180 pt.
# $n: the photos in the catalog (a count).
search-catalog-photos =
    { $n ->
        [one] { $n } photo
       *[other] { $n } photos
    }
# Photo search page: value of “Catalog” when videos are left out. Room: about 180 pt.
# $n: the photos in the catalog (a count).
# $videos: the videos left out (a count).
search-catalog-photos-videos =
    { $n ->
        [one] { $n } photo ({ $videos ->
            [one] { $videos } video
           *[other] { $videos } videos
        } left out)
       *[other] { $n } photos ({ $videos ->
            [one] { $videos } video
           *[other] { $videos } videos
        } left out)
    }
# Photo search page: above the meter while the catalog is read. Room: about 280 pt.
# $seen: the photos read so far (a number).
# $total: the photos in the catalog (a number).
search-progress-reading = Reading the catalog: { $seen } of { $total }
# Photo search page: above the meter while indexing. Room: about 280 pt.
# $indexed: the photos indexed (a number).
# $total: the photos in the catalog (a count).
search-progress-indexed =
    { $total ->
        [one] { $indexed } of { $total } photo indexed
       *[other] { $indexed } of { $total } photos indexed
    }
# Photo search page: title of the row of failed photos. Room: about 200 pt.
# $n: the photos that failed (a count).
search-failed =
    { $n ->
        [one] { $n } photo could not be indexed
       *[other] { $n } photos could not be indexed
    }
# Photo search page: caption of the row of failed photos. Room: about 260 pt a line, wraps.
# Lightroom term: preview.
# $n: the photos that failed (a count).
search-failed-caption =
    { $n ->
        [one] Lightroom gave no preview, or Parvel could not describe it. It is tried again in a week.
       *[other] Lightroom gave no preview, or Parvel could not describe them. They are tried again in a week.
    }
# Photo search page: button that tries the failed photos again. Room: about 90 pt.
search-retry = Retry now
# Tooltip of Retry now. Room: about 240 pt.
search-retry-tip = Make and send their previews again now
# Photo search page: section title. Room: about 200 pt.
search-indexing = Indexing
# Photo search page: title of the speed row. Room: about 120 pt.
search-speed = Speed
# Photo search page: speed choice. Room: about 60 pt.
search-speed-gentle = Gentle
# Photo search page: speed choice. Room: about 60 pt.
search-speed-normal = Normal
# Photo search page: speed choice. Room: about 60 pt.
search-speed-fast = Fast
# Photo search page: caption and tooltip of Gentle. Room: about 260 pt a line, wraps.
search-speed-gentle-caption = Indexes slowly, leaving Lightroom and this computer nearly all their time.
# Photo search page: caption and tooltip of Normal. Room: about 260 pt a line, wraps.
search-speed-normal-caption = Indexes at a steady pace while you work.
# Photo search page: caption and tooltip of Fast. Room: about 260 pt a line, wraps.
search-speed-fast-caption = Indexes as fast as Lightroom makes previews; Lightroom may feel slower meanwhile.
# Photo search page: title of the battery row. Room: about 200 pt.
search-pause-on-battery = Pause on battery power
# Photo search page: caption of the battery row. Room: about 260 pt a line, wraps.
search-pause-on-battery-caption = Indexing waits while this computer runs on its battery.
# Photo search page: paragraph when the plan no longer includes photo search. Room: about 260 pt a line, wraps.
search-lapsed = Photo search now needs a plan. The photos indexed so far are kept on this computer; indexing and search go on once you subscribe.
# Photo search page: paragraph when photo search needs credits again. Room: about 260 pt a line, wraps.
search-lapsed-packs = Photo search now needs credits. The photos indexed so far are kept on this computer; indexing and search go on once you buy credits.

## Settings › Photo search: indexing with credits

# Photo search page: section title. Room: about 200 pt.
search-credits = Indexing with credits
# Photo search page: full-width button that opens the account, for accounts on plans. Room: about 280 pt.
search-get-credits = Get credits
# Tooltip of Get credits. Room: about 280 pt, wraps.
search-get-credits-tip = Opens your account on @WEB_DOMAIN@, where you can choose a plan or upgrade
# Photo search page: small caption for accounts that buy credits. Wraps; room about 280 pt a line.
# $credits: the credits for a thousand photos (a count).
# $thousand: the number of photos (1,000, a number).
# $price: the same as money.
# $kept: the credits indexing keeps for editing (a count).
search-credits-caption-packs =
    Photos the free index does not cover are indexed with your credits, about { $credits ->
        [one] { $credits } credit
       *[other] { $credits } credits
    } per { $thousand } photos (about { $price }). Indexing keeps { $kept ->
        [one] { $kept } credit
       *[other] { $kept } credits
    } for editing.
# Photo search page: full-width button that goes on indexing with credits. Room: about 280 pt.
# $price: what the waiting photos cost, as money.
search-keep-indexing-priced = Keep indexing with credits, about { $price }
# Tooltip of the button above. Room: about 280 pt, wraps.
search-keep-indexing-priced-tip = Indexes the photos the free index does not cover with your credits
# Photo search page: full-width button that stops indexing with credits. Room: about 280 pt.
search-stop-indexing-credits = Stop indexing with credits
# Tooltip of the button above. Room: about 280 pt, wraps.
search-stop-indexing-credits-tip = Photos the free index does not cover wait until you start indexing with credits again
# Photo search page: title of the switch row for accounts on plans. Room: about 200 pt.
search-keep-indexing = Keep indexing with credits
# Photo search page: caption of the switch row. Room: about 260 pt a line, wraps.
# $credits: the credits for a thousand photos (a count).
# $thousand: the number of photos (1,000, a number).
search-keep-indexing-caption =
    Photos the free index does not cover are indexed with your credits, about { $credits ->
        [one] { $credits } credit
       *[other] { $credits } credits
    } per { $thousand } photos.
# An amount below one dollar, in cents, on the photo search page. Room: about 40 pt.
# $n: the amount in cents (a number, 0 to 99).
# $dollars: the same amount as dollars with two decimals, formatted (“$0.26”), for languages that do not write cents; English does not use it.
search-cents = { $n }¢

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer

# Settings: the back chevron’s name for assistive technology (not drawn).
settings-back = Back
# Tooltip of the back chevron. Room: about 200 pt.
settings-back-tip = Back to all settings (Esc)
# Settings: the close cross’s name for assistive technology (not drawn).
settings-close = Close
# Tooltip of the close cross on the list of areas. Room: about 200 pt.
settings-close-tip-esc = Close the settings (Esc)
# Tooltip of the close cross on a page. Room: about 200 pt.
settings-close-tip = Close the settings
# Settings: title of the list of areas. Room: about 200 pt.
settings-page-list = Settings
# Settings: title of the General page and its row on the list. Room: about 160 pt.
settings-page-general = General
# Settings: title of the Window page and its row on the list. Room: about 160 pt.
settings-page-window = Window
# Settings: title of the Photo search page and its row on the list. Room: about 160 pt.
settings-page-search = Photo search
# Settings: title of the Account page and its row on the list. Room: about 160 pt.
settings-page-account = Account
# Settings footer: the version. Room: about 120 pt.
# $version: the version, for example “1.11.3”.
settings-footer-version = Parvel { $version }
# Settings footer: button that quits the window. Room: about 110 pt.
settings-footer-quit = Quit Parvel
# Tooltip of Quit Parvel. Room: about 280 pt, wraps.
# Lightroom term: File › Plug-in Extras.
# $item: the plug-in’s menu item (“dock-open-item” or “dock-open-item-dev”).
settings-footer-quit-tip = File › Plug-in Extras › { $item } in Lightroom opens it again

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)

# Settings list, General: the window opens with Lightroom. Room: about 180 pt.
settings-list-general-with-lightroom = Opens with Lightroom Classic
# Settings list, General: the window opens from Lightroom’s menu. Room: about 180 pt.
# Lightroom term: Plug-in Extras.
settings-list-general-by-hand = Opens from Plug-in Extras
# Settings list, Window: over Lightroom’s panels. Room: about 180 pt.
# $side: left or right (keep these keys).
settings-list-window-overlay =
    { $side ->
        [left] Over Lightroom’s panels, left
       *[right] Over Lightroom’s panels, right
    }
# Settings list, Window: beside Lightroom. Room: about 180 pt.
# $side: left or right (keep these keys).
settings-list-window-sidecar =
    { $side ->
        [left] Beside Lightroom, left
       *[right] Beside Lightroom, right
    }
# Settings list, Window: a free window. Room: about 180 pt.
settings-list-window-free = A free window
# Settings list, Account: the credits left. Room: about 180 pt.
# $credits: the credits left, formatted.
settings-list-account-credits = { $credits } credits left
# Settings list, Account: signed in, credits not known yet. Room: about 180 pt.
settings-list-account-signed-in = Signed in
# Settings list, Account: signing in. Room: about 180 pt.
settings-list-account-signing-in = Signing in…
# Settings list, Account: checking the sign-in. Room: about 180 pt.
settings-list-account-checking = Checking…
# Settings list, Account: the server cannot be reached. Room: about 180 pt.
settings-list-account-unreachable = Can’t reach Parvel
# Settings list, Account: the server needs no sign-in. Room: about 180 pt.
settings-list-account-open = No sign-in needed
# Settings list, Account: signed out. Room: about 180 pt.
settings-list-account-signed-out = Not signed in

## Settings › General

# Settings › General: section title. Room: about 200 pt.
settings-general-starting = Starting
# Settings › General: title of the switch row. Room: about 200 pt.
settings-general-open-with-lightroom = Open with Lightroom Classic
# Settings › General: caption of the switch row. Room: about 260 pt a line, wraps.
settings-general-open-with-lightroom-caption = Waits as a tab on Lightroom’s edge until you click it.
# Tooltip of the switch. Room: about 280 pt, wraps.
# Lightroom term: File › Plug-in Extras.
# $item: the plug-in’s menu item (“dock-open-item”).
settings-general-open-with-lightroom-tip = On: the plug-in opens Parvel as a tab on Lightroom’s edge at Lightroom’s next start. Off: only File › Plug-in Extras › { $item } in Lightroom opens it.
# Tooltip of the switch in a development build. Room: about 280 pt, wraps.
# Lightroom term: File › Plug-in Extras.
# $item: the plug-in’s menu item (“dock-open-item-dev”).
settings-general-open-with-lightroom-tip-dev = On: the dev plug-in opens the dev app as a tab on Lightroom’s edge at Lightroom’s next start. Off: only File › Plug-in Extras › { $item } in Lightroom opens it.
# Settings › General: section title. Room: about 200 pt.
settings-general-updates = Updates
# Settings › General: section title. Room: about 200 pt.
settings-general-privacy = Privacy
# Settings › General: title of the switch row. Room: about 200 pt.
settings-general-send-reports = Send error reports
# Settings › General: caption of the switch row. Room: about 260 pt a line, wraps.
settings-general-send-reports-caption = Only what went wrong and the version, never your photos or chats.

## Settings › General › Updates: the two switches and the line under each

# Settings › General: title of the first update switch. Room: about 200 pt.
updater-check = Check for new versions
# Settings › General: title of the second update switch. Room: about 200 pt.
updater-install = Install updates automatically
# Caption under a switch whose change could not be saved. Room: about 260 pt a line, wraps.
updater-switch-failed = Couldn’t save that. Try again.
# Caption under the install switch in a development build. Room: about 260 pt a line, wraps.
updater-install-development = Only in the installed Parvel.
# Caption under both switches when an environment variable turns checking off (keep the variable’s name). Room: about 260 pt a line, wraps.
updater-env-off = Turned off here by ZIV_TANDEL_UPDATE_CHECK.
# Caption under the install switch when this copy has no updater. Room: about 260 pt a line, wraps.
updater-install-no-updater = This copy has no updater: new versions are offered here to download.
# Caption under the install switch while checking is off. Room: about 260 pt a line, wraps.
updater-install-check-off = Needs Check for new versions.
# Caption under the install switch when off. Room: about 260 pt a line, wraps.
updater-install-offered = New versions are offered here to download.
# Caption under the install switch while the updater does not work. Room: about 260 pt a line, wraps.
updater-install-fallback = Offered here to download until the updater works again.
# Caption under the install switch when the newest version needs a newer system. Room: about 260 pt a line, wraps.
updater-install-os-too-old = The newest version needs a newer system than this computer’s.
# Caption under the install switch when on. Room: about 260 pt a line, wraps.
updater-install-silent = New versions install by themselves while the window is closed.
# Caption under the check switch in a development build with checking forced on (keep the variable’s name). Room: about 260 pt a line, wraps.
updater-check-development-on = On for this development build (ZIV_TANDEL_UPDATE_CHECK=on).
# Caption under the check switch in a development build. Room: about 260 pt a line, wraps.
updater-check-development = A development build: it does not update itself.
# Caption under the check switch when an environment variable turns checking on (keep the variable’s name). Room: about 260 pt a line, wraps.
updater-check-env-on = Turned on here by ZIV_TANDEL_UPDATE_CHECK.
# Caption under the check switch when on. Room: about 260 pt a line, wraps.
updater-check-on = Parvel looks for new versions on @WEB_DOMAIN@.
# Caption under the check switch when off. Room: about 260 pt a line, wraps.
updater-check-off = Parvel won’t look for new versions.

## Settings › Account

# Settings › Account: title while signed out. Room: about 240 pt.
settings-account-signed-out = Not signed in
# Settings › Account: caption while signed out without a reason. Room: about 260 pt a line, wraps.
settings-account-sign-in-to-start = Sign in to start editing.
# Settings › Account: primary button. Room: about 80 pt.
settings-account-sign-in = Sign in
# Tooltip of Sign in. Room: about 280 pt, wraps.
settings-account-sign-in-tip = Opens @WEB_DOMAIN@ in your browser with a code to approve
# Settings › Account: button. Room: about 80 pt.
settings-account-sign-up = Sign up
# Tooltip of Sign up. Room: about 280 pt, wraps.
settings-account-sign-up-tip = Opens the sign-up page of @WEB_DOMAIN@ in your browser
# Settings › Account: caption under both buttons. Room: about 260 pt a line, wraps.
settings-account-both-open = Both open @WEB_DOMAIN@ in your browser.
# Settings › Account: title while signing in. Room: about 240 pt.
settings-account-signing-in = Signing in…
# Settings › Account: caption while signing in, with the code. Room: about 260 pt a line, wraps.
# $code: the sign-in code.
settings-account-check-code = Check that your browser shows { $code }, then approve it there.
# Settings › Account: caption while a sign-in code is asked for. Room: about 260 pt a line, wraps.
settings-account-asking-code = Asking @WEB_DOMAIN@ for a sign-in code…
# Settings › Account: button that stops the sign-in. Room: about 80 pt.
settings-account-cancel = Cancel
# Settings › Account: title while the sign-in is checked. Room: about 240 pt.
settings-account-checking = Checking the sign-in…
# Settings › Account: title while the server cannot be reached. Room: about 240 pt.
settings-account-unreachable = Can’t reach Parvel right now
# Settings › Account: caption while the server cannot be reached. Room: about 260 pt a line, wraps.
settings-account-unreachable-retry = Trying again in a few seconds…
# Settings › Account: title when the server needs no sign-in. Room: about 240 pt.
settings-account-open = No sign-in needed
# Settings › Account: caption when the server needs no sign-in. Room: about 260 pt a line, wraps.
settings-account-open-caption = This server lets this computer in without an account.
# Settings › Account: title when signed in and no e-mail address is known. Room: about 240 pt.
settings-account-signed-in = Signed in
# Settings › Account: caption with this computer’s name and when it signed in. Room: about 260 pt a line, wraps.
# $device: this computer’s name as the account knows it.
# $when: when it signed in (“account-signed-in-minutes” and the like).
settings-account-device-since = { $device }, signed in { $when }
# Settings › Account: caption with when this computer signed in. Room: about 260 pt a line, wraps.
# $when: when it signed in (“account-signed-in-minutes” and the like).
settings-account-since = Signed in { $when }
# Settings › Account: section title. Room: about 200 pt.
settings-account-credits = Credits
# Settings › Account: the credits line; the amount is shown larger. Room: about 240 pt.
# $credits: the credits left, formatted.
settings-account-credits-left = { $credits } credits left
# Settings › Account: button for accounts that buy credits. Room: about 100 pt.
settings-account-buy-credits = Buy credits
# Tooltip of Buy credits. Room: about 280 pt, wraps.
settings-account-buy-credits-tip = Your account on @WEB_DOMAIN@: buy credits, set up auto-reload and see your billing
# Settings › Account: button for accounts on plans with no credits left. Room: about 100 pt.
settings-account-get-credits = Get credits
# Tooltip of Get credits. Room: about 280 pt, wraps.
settings-account-get-credits-tip = Your account on @WEB_DOMAIN@, to choose a plan or upgrade
# Settings › Account: button that opens the account. Room: about 100 pt.
settings-account-account = Account
# Tooltip of Account. Room: about 280 pt, wraps.
settings-account-account-tip = Your account on @WEB_DOMAIN@: plan, credits and billing
# Settings › Account: button that opens the account’s devices. Room: about 100 pt.
settings-account-devices = Devices
# Tooltip of Devices. Room: about 280 pt, wraps.
settings-account-devices-tip = The computers signed in to your account, on @WEB_DOMAIN@
# Settings › Account: caption of the sign-out row. Room: about 260 pt a line, wraps.
settings-account-sign-out-caption = Sign out removes this computer from your account.
# Settings › Account: button that signs out. Room: about 80 pt.
settings-account-sign-out = Sign out

## Settings › Window: where the window sits

# Settings › Window: section title. Room: about 200 pt.
settings-window-where = Where it sits
# Settings › Window: caption of the tile beside Lightroom. Room: about 90 pt.
settings-window-tile-sidecar = Beside
# Settings › Window: caption of the tile over Lightroom’s panels. Room: about 90 pt.
# Lightroom term: panels.
settings-window-tile-overlay = Over panels
# Settings › Window: caption of the free window’s tile. Room: about 90 pt.
settings-window-tile-free = Free
# Tooltip of Beside. Room: about 260 pt.
settings-window-tile-sidecar-tip = Beside Lightroom’s window, as tall as its panels
# Tooltip of Over panels. Room: about 260 pt.
settings-window-tile-overlay-tip = Inside Lightroom’s window, over the panel column on that side
# Tooltip of Free. Room: about 260 pt.
settings-window-tile-free-tip = A window you place yourself
# Settings › Window: the caption under the tiles, two sentences. Room: about 260 pt a line, wraps.
# $meaning: what the chosen place means (“settings-window-means-sidecar” and the like).
# $then: how it is now (“settings-window-drag” and the like), or nothing.
settings-window-caption = { $meaning } { $then }
# Inside the caption: what Beside means. Room: about 260 pt a line, wraps.
# $side: left or right (keep these keys).
settings-window-means-sidecar =
    { $side ->
        [left] Next to Lightroom’s window, on its left, leaving it all its room.
       *[right] Next to Lightroom’s window, on its right, leaving it all its room.
    }
# Inside the caption: what Over panels means. Room: about 260 pt a line, wraps.
# $side: left or right (keep these keys).
settings-window-means-overlay =
    { $side ->
        [left] Covers Lightroom’s left panel column.
       *[right] Covers Lightroom’s right panel column.
    }
# Inside the caption: what Free means. Room: about 260 pt a line, wraps.
settings-window-means-free = A window of its own you can move anywhere.
# The whole caption when the window sits beside Lightroom on the other side. Room: about 260 pt a line, wraps.
# $side: the side it is on, left or right (keep these keys).
settings-window-other-side =
    { $side ->
        [left] Next to Lightroom’s window, on its left: there’s no room on its right. Drag its outer edge to change the width.
       *[right] Next to Lightroom’s window, on its right: there’s no room on its left. Drag its outer edge to change the width.
    }
# Second sentence of the caption: beside Lightroom. Room: about 260 pt a line, wraps.
settings-window-drag = Drag its outer edge to change the width.
# Second sentence of the caption: over the panels with collapsing on. Room: about 260 pt a line, wraps.
settings-window-click-collapses = Click in Lightroom and it collapses to a tab.
# Second sentence of the caption: over the panels for now. Room: about 260 pt a line, wraps.
settings-window-covers-for-now = For now it covers Lightroom’s panels: Lightroom is full screen, or there’s no room beside it.
# Second sentence of the caption: free, while Lightroom is full screen. Room: about 260 pt a line, wraps.
settings-window-over-full-screen = Over Lightroom’s panels while Lightroom is full screen.
# Second sentence of the caption: a free window. Room: about 260 pt a line, wraps.
settings-window-close-becomes-tab = Close it while Lightroom is open and it becomes a tab on Lightroom’s edge.
# Second sentence of the caption: free for now. Room: about 260 pt a line, wraps.
settings-window-free-for-now = A free window for now.
# Second sentence of the caption: a free window without the permission. Room: about 260 pt a line, wraps.
settings-window-tab-needs-permission = Becoming a tab on Lightroom’s edge needs the Accessibility permission.
# Second sentence of the caption: the permission is missing. Room: about 260 pt a line, wraps.
settings-window-needs-permission = That needs the Accessibility permission; until then it’s a free window.
# Second sentence of the caption: Lightroom is not open. Room: about 260 pt a line, wraps.
settings-window-waiting = Lightroom Classic isn’t open: it docks when it is.
# Second sentence of the caption: Lightroom’s window is hidden. Room: about 260 pt a line, wraps.
settings-window-hidden = Out of sight while Lightroom’s window is.
# Settings › Window: title of the side row. Room: about 160 pt.
settings-window-side = Side
# Settings › Window: caption of the side row. Room: about 260 pt a line, wraps.
settings-window-side-caption = Which side of Lightroom’s window it sits on, and where its tab waits.
# Settings › Window: side choice. Room: about 50 pt.
settings-window-side-left = Left
# Settings › Window: side choice. Room: about 50 pt.
settings-window-side-right = Right
# Settings › Window: title of the height row. Room: about 160 pt.
settings-window-height = Height
# Settings › Window: caption of the height row for a free window. Room: about 260 pt a line, wraps.
settings-window-height-free = A free window keeps the size you give it.
# Settings › Window: caption of the height row, custom, docked now. Room: about 260 pt a line, wraps.
settings-window-height-custom = Your own top and bottom edges.
# Settings › Window: caption of the height row, as tall as the panels, docked now. Room: about 260 pt a line, wraps.
settings-window-height-panels = As tall as Lightroom’s panel column.
# Settings › Window: caption of the height row, custom, not docked now. Room: about 260 pt a line, wraps.
settings-window-height-custom-waits = Your own top and bottom edges, changed while Parvel sits by Lightroom Classic.
# Settings › Window: caption of the height row, as tall as the panels, not docked now. Room: about 260 pt a line, wraps.
settings-window-height-panels-waits = As tall as Lightroom’s panel column. Custom is set while Parvel sits by Lightroom Classic.
# Settings › Window: first height choice. Room: about 110 pt; a shorter form follows.
# Lightroom term: panels.
settings-window-height-choice-panels = Lightroom’s panels
# Settings › Window: short form of the first height choice. Room: about 60 pt.
settings-window-height-choice-panels-short = Panels
# Tooltip of the first height choice. Room: about 240 pt.
settings-window-height-choice-panels-tip = As tall as Lightroom’s panel column
# Settings › Window: second height choice. Room: about 70 pt.
settings-window-height-choice-custom = Custom
# Settings › Window: button that starts setting the height by hand. Room: about 80 pt.
settings-window-calibrate = Calibrate…
# Tooltip of Calibrate… and of Custom. Room: about 260 pt.
settings-window-calibrate-tip = Set the top and bottom by dragging the window’s edges
# Settings › Window: title of the collapse row. Room: about 220 pt.
settings-window-collapse = Collapse when I click Lightroom
# Settings › Window: caption of the collapse row when it applies. Room: about 260 pt a line, wraps.
settings-window-collapse-over = Esc or the tab collapses it any time.
# Settings › Window: caption of the dimmed collapse row for a free window. Room: about 260 pt a line, wraps.
settings-window-collapse-free = Only over the panels. A free window collapses with Esc or its close button.
# Settings › Window: caption of the dimmed collapse row beside Lightroom. Room: about 260 pt a line, wraps.
settings-window-collapse-beside = Only over the panels. Esc or the tab collapses it here.

## The dock’s banners above the message box

# The plug-in’s menu item in Lightroom, quoted in tooltips. Room: about 100 pt.
# Lightroom term: File › Plug-in Extras.
dock-open-item = Open Parvel
# The development plug-in’s menu item in Lightroom, quoted in tooltips. Room: as Lightroom’s menu shows it, about 100 pt.
dock-open-item-dev = Open Parvel Dev
# Banner when the Accessibility permission is missing. Wraps; room about 260 pt a line.
dock-permission = To sit beside Lightroom Classic, Parvel needs Accessibility permission: turn on Parvel in System Settings › Privacy & Security › Accessibility. Until then it’s a free window.
# Banner: primary button. Room: about 150 pt.
dock-permission-open = Open System Settings
# Banner: button that keeps a free window. Room: about 130 pt.
dock-permission-free = Use a free window
# Banner: button that hides the window. Room: about 80 pt.
dock-permission-not-now = Not now
# Tooltip of Not now. Room: about 280 pt, wraps.
# Lightroom term: File › Plug-in Extras.
# $item: the plug-in’s menu item (“dock-open-item” or “dock-open-item-dev”).
dock-permission-not-now-tip = Hide Parvel for now. File › Plug-in Extras › { $item } in Lightroom shows it again
# Banner after Lightroom closed. Room: about 260 pt a line, wraps.
dock-closed = Lightroom Classic closed. Parvel docks beside it again when it opens.
# Banner: button that dismisses it. Room: about 50 pt.
dock-closed-ok = OK
# Banner while the height is set by hand. Room: about 260 pt a line, wraps.
# Lightroom term: panels.
dock-calibrating = Drag this window’s top and bottom edges to line up with Lightroom’s panels.
# Banner: primary button. Room: about 60 pt.
dock-calibrating-done = Done
# Banner: button that drops the hand-set height. Room: about 60 pt.
dock-calibrating-reset = Reset
# Tooltip of Reset. Room: about 240 pt.
dock-calibrating-reset-tip = Follow Lightroom’s panels again

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)

# Tooltip of the tab on the docked window’s edge. Room: about 280 pt.
tab-collapse = Collapse to a tab on Lightroom’s edge (Esc)
# Tooltip of the collapsed tab while Parvel works. Room: about 200 pt.
tab-show-working = Show Parvel (working…)
# Tooltip of the collapsed tab when a reply arrived. Room: about 200 pt.
tab-show-unread = Show Parvel (new reply)
# Tooltip of the collapsed tab. Room: about 200 pt.
tab-show = Show Parvel
