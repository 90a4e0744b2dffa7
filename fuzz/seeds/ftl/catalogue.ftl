### Parvel’s window texts in English: the reference every translation follows.
### Placeholder: a few messages in the catalogue's form until the full text lands.

## Settings › General › Language

# Title of the language menu's row in Settings › General. Room: 120 pt.
settings-general-language = Language
# The menu's first entry. $language: the native name of the language Lightroom speaks now.
settings-general-language-automatic = Automatic — { $language }

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear

# Button in the header that starts a new chat. Room: 90 pt.
header-new-chat = New chat
# The photo's id under its name. $id: the catalogue's photo id, plain digits.
header-photo-id = photo { $id }

## Banners above the message box

# Banner while the picker window is open. $n: the points marked so far.
chat-picking-count =
    { $n ->
        [one] Marking points in the picker window: { $n } point so far.
       *[other] Marking points in the picker window: { $n } points so far.
    }
# Banner when the photographer is signed out. $why: a sentence saying why.
chat-signed-out-why = { $why } Sign in opens @WEB_DOMAIN@ in your browser.

## Money and credit packs

# An amount under a dollar. $cents: the amount in cents, a number. $dollars: the same amount in dollars, as words, for languages that do not write cents.
billing-money-cents = { $cents }¢
