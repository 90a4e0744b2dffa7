# Parvels chattfönster: de svenska texterna.
#
# Översatt från den engelska katalogen, meddelande för meddelande, i samma
# ordning och under samma avsnittskommentarer. Kommentarerna om utrymme,
# variabler och Lightroom-termer finns i den engelska katalogen.
#
# Husstil:
#  - Tilltal: informellt ”du”, med liten bokstav (du, din, dig).
#  - Citattecken: ” ” (svenska, båda högervända); apostrof: ’; utelämning: …;
#    menynivåer: ›; tal i en rad: ·.
#  - Hårt mellanslag (U+00A0) mellan tal och enhet (12 s, 50 %, 3,2 GB);
#    aldrig U+2007, U+2009, U+200A eller U+202F.
#  - ”Parvel” är produktens namn och översätts aldrig; genitiv som vanligt
#    på svenska (”Parvels senaste steg”).
#  - Lightroom-termer som i svenska Lightroom Classic: Historik, Ångra,
#    Virtuell kopia, Beskär, Profil, Maskering, Himmel, Motiv, Svartvitt,
#    Katalog, Förhandsvisning, Framkalla, Exponering, Kontrast, Paneler,
#    Samling, Exportera, Bibliotek, Arkiv › Plugin-extrafunktioner,
#    Arkiv › Plugin-hanteraren.
#  - Egna ord: krediter (credits), abonnemang (plan), automatisk påfyllning
#    (auto-reload), fotosökning, fristående fönster, flik.
#  - Pluralformer: one och other.
#  - Kortformer (”-short”, ”-shortest”) måste vara kortare än den längre.
#  - Webbplatsens domän står som en markör mellan två @-tecken; låt den stå
#    orörd.

## Settings › General › Language

settings-general-language = Språk
settings-general-language-caption = Fönstret följer språket i Lightroom om du inte väljer ett.
settings-general-language-automatic = Automatiskt — { $language }
settings-general-language-menu = Fönstrets språk

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear

header-settings = Inställningar
header-settings-tip-mac = Inställningar (⌘,)
header-settings-tip-other = Inställningar (Ctrl+,)
header-settings-tip-look = { $settings }: { $page } behöver ses över
header-settings-tip-looks = { $settings }: { $first } och { $second } behöver ses över
header-new-chat = Ny chatt
header-new-chat-tip = Starta en ny chatt om fotot som är markerat i Lightroom
header-revert = Återställ
header-revert-tip = Ta tillbaka alla steg som Parvel har gjort på det här fotot
header-undo = Ångra
header-undo-tip = Ta tillbaka Parvels senaste steg
header-no-photo = Inget foto
header-virtual-copy = virtuell kopia
header-taken = taget { $date }
header-photo-id = foto { $id }
header-connected = Ansluten till Lightroom Classic
header-connected-short = Ansluten
header-no-photo-selected = Ansluten, inget foto markerat i Lightroom
header-no-photo-selected-short = Inget foto markerat
header-connecting = Ansluter till Lightroom Classic…
header-connecting-short = Ansluter…
header-not-connected = Inte ansluten till Lightroom Classic
header-not-connected-short = Inte ansluten

## Banners above the message box

chat-switch-pending = { $photo } öppnas när det här svaret är klart.
chat-switch-pending-photo = Foto { $id }
chat-signed-out-why = { $why } Logga in öppnar @WEB_DOMAIN@ i din webbläsare.
chat-signed-out = Den här datorn är inte inloggad. Logga in öppnar @WEB_DOMAIN@ i din webbläsare.
chat-sign-in = Logga in
chat-sign-up = Registrera
chat-sign-up-tip = Öppnar registreringssidan på @WEB_DOMAIN@ i din webbläsare
chat-sign-in-asking = Begär en inloggningskod…
chat-sign-in-open = Öppna { $page } i din webbläsare och ange den här koden:
chat-page-open = Öppna { $page } i din webbläsare.
chat-sign-in-opened = Din webbläsare öppnade { $site }. Kontrollera att den visar den här koden och godkänn sedan:
chat-sign-in-waiting = Väntar på godkännandet…
chat-sign-in-open-again = Öppna sidan igen
chat-cancel = Avbryt
chat-unreachable = Kan inte nå Parvel. Försöker igen…
chat-ok = OK
chat-update-available = Parvel { $version } är tillgänglig.
chat-not-now = Inte nu
chat-download = Hämta
chat-download-tip = Öppnar hämtningssidan på @WEB_DOMAIN@ i din webbläsare
chat-plugin-behind = Parvels plugin i Lightroom är äldre än det här fönstret. Starta om Lightroom för att slutföra uppdateringen av Parvel.
chat-updating = Uppdaterar Parvel…
chat-updating-reopens = Parvel öppnas igen av sig själv när den nya versionen är installerad.
chat-picking = Markerar punkter i punktväljarens fönster.
chat-picking-count =
    { $n ->
        [one] Markerar punkter i punktväljarens fönster: { $n } punkt hittills.
       *[other] Markerar punkter i punktväljarens fönster: { $n } punkter hittills.
    }
chat-picking-show = Visa
chat-picking-show-tip = Flytta punktväljarens fönster längst fram
chat-picking-cancel-tip = Stäng punktväljaren och återställ punkterna som de var
chat-picking-done = Klar
chat-picking-done-tip = Behåll punkterna till ditt nästa meddelande

## Mark points, at the left under the message box

chat-points-mark = Markera punkter
chat-points-waiting =
    { $n ->
        [one] { $n } markerad punkt följer med ditt nästa meddelande
       *[other] { $n } markerade punkter följer med ditt nästa meddelande
    }
chat-points-waiting-short =
    { $n ->
        [one] { $n } markerad punkt
       *[other] { $n } markerade punkter
    }
chat-points-remove = Ta bort de markerade punkterna

## The empty chat: Parvel’s hello and things to try

chat-welcome-hello = Hej, jag heter Parvel. Berätta hur du vill att det här fotot ska se ut, så gör jag ändringarna i Lightroom medan du tittar på.
chat-welcome-abilities = Jag kan arbeta med ljus och färg, beskära och räta upp, maskera himlen, motivet eller någons ögon, göra bilden svartvit eller prova en annan profil. Vet du inte var du ska börja? Fråga vad jag skulle ändra. Varje ändring är ett steg i Lightrooms Historik, och Ångra tar tillbaka det.
chat-welcome-try = Prova något av detta:
chat-suggestion-brighter = Gör bilden ljusare och lite varmare
chat-suggestion-sky = Fördjupa himlens blå färg
chat-suggestion-subject = Få motivet att sticka ut
chat-suggestion-straighten = Räta upp bilden och beskär lite snävare
chat-suggestion-black-and-white = Prova bilden i svartvitt
chat-suggestion-what-would-you-change = Vad skulle du ändra på det här fotot?
chat-welcome-tip = Tips: klicka på en bild i chatten för att se den i stort format, och markera punkter på den för att fråga om deras färg.

## The strength slider under Parvel’s latest edit

chat-strength = Styrka
chat-strength-less = Mindre
chat-strength-more = Mer
chat-strength-tip = Styrka för ”{ $edit }”: dra efter smak, inget meddelande, inga krediter

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover

chat-feedback-good = Bra svar
chat-feedback-bad = Dåligt svar
chat-feedback-thanks = Tack för att du berättade
chat-feedback-text-hint = Vad gick fel? (valfritt)
chat-feedback-send = Skicka
chat-feedback-close = Stäng

## The message box

chat-hint-signed-out = Logga in för att chatta med Parvel
chat-hint = Be Parvel redigera det här fotot, eller fråga om det
chat-hint-waiting = Väntar på ett foto…
chat-send = Skicka
chat-stop = Stoppa

## Errors in the chat

chat-error-updating-itself = Den här versionen av Parvel behöver uppdateras. Den uppdaterar sig själv och öppnas igen om en stund.
chat-error-get-credits = Skaffa krediter
chat-error-buy-credits = Köp krediter
chat-error-try-again = Försök igen

## Pictures in the chat

chat-thumb-tip = Klicka för att visa den i stort format
chat-image-missing = (bilden är inte tillgänglig)
chat-crop-whole = Hela bilden, aktuell beskärning markerad
chat-crop-proposal = Förslag på beskärning (inte tillämpat)

## Questions (a dialog over the chat)

chat-confirm-revert-title = Återställa alla steg som Parvel har gjort?
chat-confirm-revert-body =
    { $steps ->
        [one] Detta återställer fotot till hur det var före Parvels första steg ({ $steps } steg). Lightrooms Historik behåller alla steg.
       *[other] Detta återställer fotot till hur det var före Parvels första steg ({ $steps } steg). Lightrooms Historik behåller alla steg.
    }
chat-confirm-revert = Återställ
chat-confirm-revert-anyway-title = Återställa ändå?
chat-confirm-undo-anyway-title = Ångra ändå?
chat-confirm-changed-by-hand = Fotot har ändrats för hand sedan Parvels senaste steg ({ $settings }). Om du fortsätter försvinner den ändringen.
chat-confirm-revert-anyway = Återställ ändå
chat-confirm-undo-anyway = Ångra ändå
chat-confirm-sign-out-title = Logga ut?
chat-confirm-sign-out-shared = Den här datorn är inloggad med en delad token. Om du loggar ut tas den bort från den här datorn; Logga in återställer den.
chat-confirm-sign-out-body = Den här datorn är inloggad. Om du loggar ut tas inloggningen bort från den här datorn och från @WEB_DOMAIN@; Logga in återställer den.
chat-confirm-sign-out-body-device = Den här datorn ({ $device }) är inloggad. Om du loggar ut tas inloggningen bort från den här datorn och från @WEB_DOMAIN@; Logga in återställer den.
chat-confirm-sign-out-body-email = Den här datorn är inloggad som { $email }. Om du loggar ut tas inloggningen bort från den här datorn och från @WEB_DOMAIN@; Logga in återställer den.
chat-confirm-sign-out-body-device-email = Den här datorn ({ $device }) är inloggad som { $email }. Om du loggar ut tas inloggningen bort från den här datorn och från @WEB_DOMAIN@; Logga in återställer den.
chat-confirm-sign-out = Logga ut
chat-confirm-cancel = Avbryt

## The large view: an image of the chat open large

viewer-title-with-message = Bild skickad med ditt meddelande
viewer-title-with-search = Bild skickad med din sökning
viewer-title-your-points = Dina punkter
viewer-title-measured = Uppmätt här
viewer-title-mark-points = Markera punkter
viewer-title-close-up = Närbild { $n }
viewer-title-image = Bild
viewer-back = Tillbaka
viewer-back-tip = Tillbaka till chatten (Esc)
viewer-mark-points = Markera punkter
viewer-mark-points-tip = Markera punkter på den här bilden för att fråga om deras färg
viewer-image = Bilden
viewer-image-not-loaded = Bilden kunde inte läsas in.
viewer-overview = Översikt över hela bilden
viewer-zoom-fit = Anpassa
viewer-zoom-fit-tip = Anpassa hela bilden (Z, eller ⌘0 / Ctrl+0)
viewer-zoom-1-tip = En bildpixel per punkt, som agenten mäter den (Z)
viewer-zoom-2-tip = Två punkter per pixel
viewer-zoom-4-tip = Fyra punkter per pixel, närmast

## The point picker (the large view with a list of points)

picker-cancel = Avbryt
picker-cancel-tip = Återställ punkterna som de var (Esc)
picker-done = Klar
picker-done-tip = Behåll punkterna till ditt nästa meddelande (Retur)
picker-clear-all = Rensa alla
picker-clear-all-tip = Ta bort alla punkter
picker-guidance-first =
    { $max ->
        [one] Klicka på fotot för att markera upp till { $max } punkt.
       *[other] Klicka på fotot för att markera upp till { $max } punkter.
    }
picker-guidance-first-short = Klicka på fotot för att markera punkter.
picker-count =
    { $max ->
        [one] { $n } av { $max } punkt.
       *[other] { $n } av { $max } punkter.
    }
picker-guidance-add = { $count } Klicka på fotot för att lägga till en; dra en punkt för att flytta den, klicka på den för att ta bort den.
picker-guidance-add-move = { $count } Klicka för att lägga till, dra i en punkt för att flytta den.
picker-guidance-add-short = { $count } Klicka för att lägga till, på en punkt för att ta bort den.
picker-guidance-full = { $count } Dra en punkt för att flytta den, klicka på den för att ta bort den.
picker-guidance-full-short = { $count } Klicka på en punkt för att ta bort den.
picker-empty = Punkternas mätvärden visas här. Klar behåller punkterna till ditt nästa meddelande.
picker-replaces =
    { $n ->
        [one] Punkter som du markerar här ersätter den { $n } punkt som väntar på en annan bild.
       *[other] Punkter som du markerar här ersätter de { $n } punkter som väntar på en annan bild.
    }
picker-no-reading = Inget mätvärde: bilden kunde inte läsas
picker-remove-point = Ta bort punkt { $n }

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)

reading-line = { $label }: L { $l } a { $a } b { $b }, sRGB { $red } { $green } { $blue }
reading-line-flagged = { $reading } ({ $flags })
reading-flag-uneven = ojämn
reading-flag-clipped = klippt
reading-flag-beyond-srgb = utanför sRGB
reading-flag-separator = { ", " }
reading-flags = ({ $flags })
reading-column-l = L
reading-column-a = a
reading-column-b = b
reading-column-srgb = sRGB
reading-point = punkt { $n }
reading-here = här
reading-measured = Mätte { $spots }
reading-your-points = Du markerade { $spots }
reading-spot-separator = { "; " }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)

status-reading-photo = Läser fotot
status-unchanged = Oförändrat sedan den senaste renderingen; renderar inte
status-rendering = Renderar fotot
status-preview-out-of-date = Lightrooms förhandsvisning är inaktuell; skickad som den är
status-no-preview = Lightroom har ingen förhandsvisning av fotot; ingen skickad
status-rendering-full-size-again = Renderar fotot i full storlek för att titta närmare igen
status-rendered = Renderade { $width }x{ $height } från { $source } på { $seconds } s
status-rendered-converted = Renderade { $width }x{ $height } från { $source } på { $seconds } s, { $colour }
status-rendered-from-preview = förhandsvisningen ({ $width }x{ $height })
status-rendered-from-export = exporten
status-rendered-from-export-because = exporten (förhandsvisning: { $why })
status-rendered-colour = konverterad till sRGB från { $profile }
status-computing-ai-selection = Lightroom beräknar AI-markeringen
status-rendering-to-measure = Renderar fotot för att mäta det
status-rendering-to-compare = Renderar fotot för att jämföra det
status-rendering-full-size = Renderar fotot i full storlek
status-crop-drawn = Beskärningen ritad på föregående bild: { $path }
catalog-searching = Söker i katalogen…
catalog-going-back = Går tillbaka till fotona från före sökningen…

## The chat: one line per thing the agent did (a full line of the chat, wraps)

step-applied = Tillämpade { $name } ({ $changes })
step-applied-unlisted = Tillämpade { $name }
step-changes-separator = { ", " }
step-not-applied = Inte tillämpat: { $why }
step-not-measured = Inte uppmätt: { $why }
step-profile-groups = Listade profilgrupperna
step-profiles = Letade efter profiler som matchar ”{ $query }”
step-searched-nothing = Sökte i katalogen: inget matchade
step-searched-shown =
    Sökte i katalogen: { $n ->
        [one] { $n } foto
       *[other] { $n } foton
    }, visas i ”{ $collection }”
step-searched-not-shown =
    Sökte i katalogen: { $n ->
        [one] { $n } foto
       *[other] { $n } foton
    }, visas inte
step-searched = Sökte i katalogen
step-returned = Gick tillbaka till det som Lightroom visade före sökningen
step-described-search-off = Fotosökning är av: ingen beskrivning läst
step-described-needs-purchase = Fotosökning öppnas när krediter har köpts: ingen beskrivning läst
step-described-needs-plan = Fotosökning ingår i ett abonnemang: ingen beskrivning läst
step-described-this = Läste fotosökningens beskrivning av det här fotot
step-described-photo = Läste fotosökningens beskrivning av foto { $id }
step-not-described-this = Fotosökning har ingen beskrivning av det här fotot än
step-not-described-photo = Fotosökning har ingen beskrivning av foto { $id } än
step-described = Läste fotosökningens beskrivning
step-looked-up = Slog upp ”{ $query }” i Lightrooms hjälp
step-looked-up-nothing = Slog upp ”{ $query }” i Lightrooms hjälp: inget matchade
step-compared = Jämförde fotot med originalet, före Parvels första redigering
step-nothing-to-compare = Inget att jämföra: ingen redigering från Parvel är tillämpad
step-looked-closer = Tittade närmare på { $view }
step-looked-closer-two = Tittade närmare på { $first } och { $second }
step-looked-closer-separator = { " och " }
step-level = Mätte de raka linjerna: { $lines }
step-level-none = Mätte de raka linjerna: inga hittades
step-level-separator = { "; " }
step-level-colour =
    { $colour ->
        [red] den röda
        [yellow] den gula
        [cyan] den cyanfärgade
        [magenta] den magentafärgade
        [lime] den limegröna
        [orange] den orangefärgade
       *[white] den vita
    }
step-level-is-level = { $colour } är vågrät
step-level-is-plumb = { $colour } är lodrät
step-level-falls = { $colour } lutar nedåt åt höger med { $degrees }°
step-level-rises = { $colour } lutar uppåt åt höger med { $degrees }°
step-level-leans-right = { $colour } lutar åt höger med { $degrees }°
step-level-leans-left = { $colour } lutar åt vänster med { $degrees }°

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)

caption-with-your-message = Med ditt meddelande
caption-sent-with-search = Skickad med din sökning
caption-after = Efter ”{ $name }”
caption-after-an-apply = Efter en tillämpning
caption-original = Före Parvels första redigering
caption-now = Nu
caption-closer = ”{ $label }” i { $zoom } %
caption-level = De uppmätta raka linjerna, med en streckad vågrät eller lodrät linje bredvid varje
caption-after-undo = Efter ångringen
caption-after-revert = Efter återställningen
caption-photo-now = Fotot nu

## The chat: notes (a full line of the chat, wraps)

note-undid = Ångrade { $names }.
note-undid-name = ”{ $name }”
note-names-separator = { ", " }
note-reverted = Återställde alla steg som Parvel har gjort ({ $names }).
note-switched = Bytte den här chatten till { $photo }.
note-not-saving-disk-full = Disken är full, så den här chatten sparas inte. Du kan fortsätta redigera; frigör lite utrymme för att behålla dina nästa chattar.
note-not-saving = Den här chatten kan inte sparas, så den finns inte kvar nästa gång. Du kan fortsätta redigera.
note-undo-not-saved-disk-full = Disken är full, så Parvel kan inte spara ångra-steget för den här redigeringen och gjorde den inte. Frigör lite utrymme och försök igen.
note-undo-not-saved = Parvel kunde inte spara ångra-steget för den här redigeringen, så den gjordes inte. Försök igen.
note-journal-damaged = Parvels ångra-historik för det här fotot var skadad och har återställts. Lightrooms Historik har fortfarande alla steg.
note-hand-edit = Du har ändrat fotot i Lightroom sedan den här redigeringen, så dess styrka kan inte ändras här.
note-render-stale = Lightrooms förhandsvisning av det här fotot är inaktuell, så Parvel renderar det exakt, vilket lägger till ett ”Exportera”-steg i dess Historik varje gång. Markera ett annat foto i Lightroom och sedan det här igen för att åtgärda det.
note-preview-blank = Lightrooms förhandsvisning av det här fotot är tom, så Parvel renderar fotot själv, vilket lägger till ett ”Exportera”-steg i dess Historik varje gång. Åtgärda Lightrooms förhandsvisning genom att välja Bibliotek › Förhandsvisningar › Skapa förhandsvisningar i standardstorlek i modulen Bibliotek.
note-low-disk-renders = Disken ”{ $drive }” är nästan full ({ $free } ledigt). Lightroom kan inte skapa förhandsvisningar av dina foton förrän det finns mer utrymme: frigör lite utrymme.
note-low-disk = Disken ”{ $drive }” är nästan full ({ $free } ledigt). Lightroom behöver utrymme för att skapa förhandsvisningar av dina foton: frigör lite utrymme innan du redigerar.
disk-size-megabytes = { $size } MB
disk-size-gigabytes = { $size } GB
note-analysis-kept =
    Lightroom behöll sina analysdata för { $what ->
        [upright] Upright
        [lens-profile] objektivprofilen
       *[both] Upright och objektivprofilen
    } på fotot (de kan inte tas bort utanför Lightroom); inställningen är av igen och bilden är oförändrad, kontrollerat mot en rendering från tidigare.
note-ai-elsewhere = När Lightroom beräknade den här masken uppdaterades också andra AI-resultat på fotot: { $results }.
note-ai-elsewhere-separator = { "; " }
note-points-unmeasured =
    { $n ->
        [one] Din markerade punkt skickades inte: den kunde inte mätas ({ $error }). Placera den igen på den senaste bilden.
       *[other] Dina { $n } markerade punkter skickades inte: de kunde inte mätas ({ $error }). Placera dem igen på den senaste bilden.
    }
note-points-image-too-old =
    { $n ->
        [one] Din markerade punkt skickades inte: bilden den placerades på är för gammal för att kontrollera att den fortfarande pekar på samma sak. Placera den igen på den senaste bilden.
       *[other] Dina { $n } markerade punkter skickades inte: bilden de placerades på är för gammal för att kontrollera att de fortfarande pekar på samma saker. Placera dem igen på den senaste bilden.
    }
note-points-framing-changed =
    { $n ->
        [one] Din markerade punkt skickades inte: fotots utsnitt har ändrats sedan bilden den placerades på (en beskärning, en omformning eller orienteringen). Placera den igen på den senaste bilden.
       *[other] Dina { $n } markerade punkter skickades inte: fotots utsnitt har ändrats sedan bilden de placerades på (en beskärning, en omformning eller orienteringen). Placera dem igen på den senaste bilden.
    }

## The chat: how a turn ended without an answer (a full line of the chat, wraps)

ended-call-cap = Stoppade här: ett meddelande kan bara ta ett visst antal steg. Skicka ett till för att fortsätta.
ended-cancelled = Stoppat.
ended-refused = Parvel kan inte hjälpa till med det: { $explanation }
ended-refused-plain = Parvel kan inte hjälpa till med just det.
ended-truncated = Svaret avbröts innan det var klart. Försök igen, eller be om mindre åt gången.
ended-server-failed = Stoppat: något gick fel.
ended-failed = Stoppat: { $why }
ended-out-of-credits = Stoppat: du har slut på krediter.
ended-out-of-credits-buy = Stoppat: du har slut på krediter. Köp krediter på { $url }
ended-paused-limit-buy = Stoppat: automatisk påfyllning har nått den här månadens gräns. Köp krediter på { $url }
ended-card-declined-buy = Stoppat: ditt kort nekades, så inga krediter lades till. Köp krediter på { $url }
ended-reload-pending = Stoppat: krediterna är på väg; försök igen om en stund.
ended-out-of-credits-plan = Stoppat: du har slut på krediter. Välj ett abonnemang eller uppgradera på { $url }

### Errors, the account, credits and billing.

## Errors: a red row in the chat (with Try again where it helps), or the line under the header when Lightroom cannot be reached. Whole sentences; the row wraps

error-ai-update-pending = Lightroom har ingen användbar förhandsvisning av det här fotot, och en exakt rendering skulle få Lightroom att först be om att uppdatera fotots AI-redigeringar. Uppdatera dem med de snurrande pilarna i slutet av verktygsremsan i Framkalla, eller markera ett annat foto i Lightroom och sedan det här igen, och försök igen.
error-unreachable = Kan inte nå Parvel just nu. Kontrollera din internetanslutning och försök sedan igen.
error-server-slow = Parvel svarade inte i tid. Kontrollera din internetanslutning och försök sedan igen.
error-call-in-progress = Parvel håller fortfarande på att slutföra din senaste begäran. Försök igen om en minut.
error-unsupported-client = Den här versionen av Parvel behöver uppdateras.
error-out-of-credits = Du har slut på krediter. Välj ett abonnemang eller uppgradera på @WEB_DOMAIN@ och försök sedan igen.
error-not-signed-in = Den här datorn är inte inloggad. Logga in och försök sedan igen.
error-busy = Parvel är upptagen just nu. Försök igen om en minut.
error-sign-in-unchecked = Parvel kunde inte kontrollera din inloggning just nu. Försök igen om en minut.
error-cannot-take = Parvel kunde inte ta emot den begäran. Starta en ny chatt, eller be om mindre åt gången.
error-server-failed = Något gick fel hos Parvel. Försök igen om en stund.
error-crashed = Något gick fel i Parvel. Försök igen, eller starta en ny chatt.
error-disk-full = Disken är full. Frigör lite utrymme och försök sedan igen.
error-low-disk = Disken ”{ $drive }” är nästan full ({ $free } ledigt). Lightroom kan inte skapa förhandsvisningar av dina foton förrän det finns mer utrymme: frigör lite utrymme och försök sedan igen.
error-window-behind = Den här versionen av Parvel är äldre än sitt plugin i Lightroom och behöver uppdateras.
error-restart-lightroom = Starta om Lightroom för att slutföra uppdateringen av Parvel.
error-no-bridge = Lightroom Classic körs inte, eller så är Parvels plugin inte aktiverat.
error-not-answering = Parvels plugin i Lightroom svarar inte. Om Lightroom är upptaget kan du vänta en stund; annars läser du in pluginet igen (Arkiv › Plugin-hanteraren).
error-no-target-photo = Inget foto är markerat i Lightroom. Markera ett och försök igen.
error-could-not-read = Kunde inte läsa fotot. Kontrollera att Lightroom Classic körs, att ett foto är markerat och att du är i modulen Framkalla.
error-original-missing = Lightroom hittar inte originalfilen till det här fotot, så Parvel kan varken se eller redigera det. Om den ligger på en enhet som inte är ansluten ansluter du den; eller skapa en smart förhandsvisning (Bibliotek › Förhandsvisningar › Skapa smarta förhandsvisningar) för att redigera utan den.
error-lightroom = Lightroom kunde inte göra det som begärdes: { $detail }
error-other = Något gick fel: { $detail }
error-stale-image = Lightrooms bild av det här fotot är inaktuell, och Parvel kunde inte rendera det exakt. Markera ett annat foto i Lightroom, sedan det här igen, och försök igen.
error-stale-image-ai = Lightrooms bild av det här fotot är inaktuell, och en exakt rendering skulle få Lightroom att först be om att uppdatera fotots AI-redigeringar. Markera ett annat foto i Lightroom, sedan det här igen, och försök igen. Om du uppdaterar AI-redigeringarna (de snurrande pilarna i slutet av verktygsremsan i Framkalla) kan Parvel också rendera det exakt.
error-other-photo = Lightroom har en annan katalog öppen, så den här chattens foto finns inte där. Markera ett foto för att fortsätta.
error-updating-itself = Parvel uppdaterar sig själv och öppnas igen om en stund.
error-needs-update = Den här versionen av Parvel behöver uppdateras. Hämta öppnar @WEB_DOMAIN@, där du kan hämta den senaste versionen.
error-signed-out-by-server = Parvels server loggade ut den här datorn.
error-snapshot-failed = Kunde inte hämta en bild av fotot att markera punkter på. { $error }
error-strength-failed = Kunde inte ändra styrkan: { $error }
error-undo-failed = Kunde inte ångra: { $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)

state-waiting = Väntar på Parvel… { $seconds } s
state-opening = Öppnar fotot…
state-restoring = Återställer fotot…
state-rendering = Hämtar fotot från Lightroom…
state-stopping = Stoppar…
state-starting = Startar…
state-thinking = Tänker…
state-writing = Skriver…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own

state-server-tag-dev-host = Utv · { $host }
state-server-tag-dev = Utv
state-server-tag-dev-tip = Utvecklingsversion: inställningar i ”{ $folder }”, server { $server }
state-server-tag-other-tip = Server { $server }, inte versionens egen ({ $default })

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)

credits-footer-dollars = { $dollars } i det här fönstret
credits-footer-spent = { $spent } krediter i det här fönstret
credits-footer-used = { $spent } krediter använda
credits-footer-spent-left = { $spent } krediter i det här fönstret · { $left } kvar
credits-footer-left = { $left } krediter kvar
credits-footer-balance = { $left } krediter

## The footer credits’ tooltip

credits-tip-auto-reload = Automatisk påfyllning: { $auto_reload }.
credits-tip-plan-until = Abonnemanget { $plan }. Den här månadens krediter räcker till och med { $day }.
credits-tip-plan = Abonnemanget { $plan }.
credits-tip-no-plan-until = Inget abonnemang än: välj ett på { $site }. Den här månadens krediter räcker till och med { $day }.
credits-tip-no-plan = Inget abonnemang än: välj ett på { $site }.

## Settings › Account: the account’s facts, label and value (labels about 14 characters)

account-row-signed-in = Inloggad
account-row-email = E-post
account-row-device = Enhet
account-row-plan = Abonnemang
account-row-credits = Krediter
account-row-auto-reload = Autopåfyllning
account-row-month-ends = Månaden slutar
account-row-version = Programversion
account-shared-token = med en delad token (inget konto)
account-plan-none = Inget än
account-credits-left = { $credits } kvar

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)

account-signed-in-just-now = alldeles nyss
account-signed-in-minutes =
    { $n ->
        [one] för { $n } minut sedan
       *[other] för { $n } minuter sedan
    }
account-signed-in-hours =
    { $n ->
        [one] för { $n } timme sedan
       *[other] för { $n } timmar sedan
    }
account-signed-in-days =
    { $n ->
        [one] för { $n } dag sedan
       *[other] för { $n } dagar sedan
    }
account-signed-in-on = den { $day }

## Notes about signing in and out, above the message box until dismissed

account-signed-in = Inloggad.
account-signed-in-as = Inloggad som { $email }.
account-signed-in-warning = Inloggad. { $warning }
account-signed-in-as-warning = Inloggad som { $email }. { $warning }
account-not-saved = Inloggningen kunde inte sparas ({ $error }); den gäller tills Parvel stängs.
account-nowhere-to-save = Inloggningen kunde inte sparas (Parvel har ingen inställningsmapp här); den gäller tills Parvel stängs.
account-server-refuses = Parvels server ({ $server }) godtar inte inloggningen från { $web }.
account-not-removed = Inloggningen kunde inte tas bort från { $error }.
account-sign-in-unreachable = @WEB_DOMAIN@ kunde inte nås ({ $why }).
account-sign-in-expired = Inloggningskoden gick ut innan den godkändes. Logga in igen för att få en ny kod.
account-sign-in-denied = Inloggningen godkändes inte.
account-sign-in-invalid = Inloggningskoden godtogs inte. Logga in igen för att få en ny kod.
account-sign-in-too-many =
    För många inloggningskoder har begärts från den här adressen; försök igen om { $minutes ->
        [one] { $minutes } minut
       *[other] { $minutes } minuter
    }.
account-sign-in-too-many-later = För många inloggningskoder har begärts från den här adressen; försök igen senare.
account-sign-in-failed = Inloggningen misslyckades: { $why }.
account-sign-in-cancelled = Inloggningen avbröts.
account-site-unreachable = webbplatsen kunde inte nås
account-not-revoked = Inloggningen återkallades inte på @WEB_DOMAIN@ ({ $why }): den fungerar tills du loggar ut den här datorn på { $page }.
account-signed-out-problems = Utloggad här. { $problems }

## Money and credit packs (credits bought in packs, with auto-reload)

billing-money-cents = { $dollars }
billing-auto-reload-on = På: { $reload } under { $threshold } krediter, { $reloaded } av { $limit } den här månaden
billing-auto-reload-paused = Pausad vid den här månadens gräns på { $limit }
billing-auto-reload-declined = Kortet nekades
billing-auto-reload-off = Av

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words

billing-out-of-credits = Du har slut på krediter.
billing-limit-reached-amount = Automatisk påfyllning har nått den här månadens gräns på { $limit }.
billing-limit-reached = Automatisk påfyllning har nått den här månadens gräns.
billing-card-declined = Ditt kort nekades, så inga krediter lades till.
billing-reload-pending = Krediterna är på väg; försök igen om en stund.
billing-buy-then-try = { $sentence } Köp krediter öppnar { $site }; försök sedan igen.
billing-buy = { $sentence } Köp krediter öppnar { $site }.
billing-plans-chat =
    { $plan ->
        [none] Du har slut på krediter. Skaffa krediter öppnar { $site }, där du kan välja ett abonnemang. Försök sedan igen.
        [plan] Du har använt den här månadens krediter. Skaffa krediter öppnar { $site }, där du kan uppgradera för att få fler direkt. Försök sedan igen.
       *[unknown] Du har slut på krediter. Skaffa krediter öppnar { $site }, där du kan välja ett abonnemang eller uppgradera. Försök sedan igen.
    }
billing-plans-note =
    { $plan ->
        [none] Du har slut på krediter. Skaffa krediter öppnar { $site }, där du kan välja ett abonnemang.
        [plan] Du har använt den här månadens krediter. Skaffa krediter öppnar { $site }, där du kan uppgradera för att få fler direkt.
       *[unknown] Du har slut på krediter. Skaffa krediter öppnar { $site }, där du kan välja ett abonnemang eller uppgradera.
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)

billing-row-price = Pris
billing-row-catalog = Denna katalog
billing-row-credits = Dina krediter
billing-per-thousand = Cirka { $credits ->
        [one] { $credits } kredit
       *[other] { $credits } krediter
    } per { $photos } foton (cirka { $price }).
billing-catalog-not-counted = Inte räknad: Lightroom Classic är inte öppet.
billing-catalog-counting = Räknar fotona…
billing-catalog-none = Inga foton än.
billing-catalog-all-free =
    { $photos ->
        [one] { $photos } foto, helt inom det kostnadsfria indexet.
       *[other] { $photos } foton, alla inom det kostnadsfria indexet.
    }
billing-catalog-photos =
    { $photos ->
        [one] { $photos } foto.
       *[other] { $photos } foton.
    }
billing-catalog-beyond =
    { $photos ->
        [one] { $photos } foto, { $paid } utöver det kostnadsfria indexet: cirka { $credits ->
            [one] { $credits } kredit
           *[other] { $credits } krediter
        } (cirka { $price }).
       *[other] { $photos } foton, { $paid } utöver det kostnadsfria indexet: cirka { $credits ->
            [one] { $credits } kredit
           *[other] { $credits } krediter
        } (cirka { $price }).
    }
billing-catalog-cost =
    { $photos ->
        [one] { $photos } foto: cirka { $credits ->
            [one] { $credits } kredit
           *[other] { $credits } krediter
        } (cirka { $price }).
       *[other] { $photos } foton: cirka { $credits ->
            [one] { $credits } kredit
           *[other] { $credits } krediter
        } (cirka { $price }).
    }
billing-credits-enough = { $have ->
        [one] { $have } kredit
       *[other] { $have } krediter
    }, tillräckligt för den här katalogen.
billing-credits-reloads =
    { $reloads ->
        [one] { $have ->
            [one] { $have } kredit
           *[other] { $have } krediter
        }. Med automatisk påfyllning cirka { $reloads } påfyllning på { $reload }.
       *[other] { $have ->
            [one] { $have } kredit
           *[other] { $have } krediter
        }. Med automatisk påfyllning cirka { $reloads } påfyllningar på { $reload }.
    }
billing-credits-pauses-limit =
    { $needed ->
        [one] { $have ->
            [one] { $have } kredit
           *[other] { $have } krediter
        }. Den här katalogen behöver cirka { $needed } påfyllning; gränsen är { $limit } i månaden, så indexeringen pausas vid cirka { $photos } foton tills du återupptar den automatiska påfyllningen.
       *[other] { $have ->
            [one] { $have } kredit
           *[other] { $have } krediter
        }. Den här katalogen behöver cirka { $needed } påfyllningar; gränsen är { $limit } i månaden, så indexeringen pausas vid cirka { $photos } foton tills du återupptar den automatiska påfyllningen.
    }
billing-credits-pauses-left =
    { $needed ->
        [one] { $have ->
            [one] { $have } kredit
           *[other] { $have } krediter
        }. Den här katalogen behöver cirka { $needed } påfyllning; { $left } till den här månaden, så indexeringen pausas vid cirka { $photos } foton tills du återupptar den automatiska påfyllningen.
       *[other] { $have ->
            [one] { $have } kredit
           *[other] { $have } krediter
        }. Den här katalogen behöver cirka { $needed } påfyllningar; { $left } till den här månaden, så indexeringen pausas vid cirka { $photos } foton tills du återupptar den automatiska påfyllningen.
    }
billing-credits-keeps = { $have ->
        [one] { $have } kredit
       *[other] { $have } krediter
    }. Indexeringen sparar { $keep ->
        [one] { $keep } kredit
       *[other] { $keep } krediter
    } till redigering, så den fortsätter när du köper fler.
billing-credits-covers = { $have ->
        [one] { $have } kredit
       *[other] { $have } krediter
    }, tillräckligt för cirka { $photos } foton. Sedan pausas indexeringen och sparar { $keep ->
        [one] { $keep } kredit
       *[other] { $keep } krediter
    } till redigering, tills du köper fler.
billing-start-indexing = Starta indexeringen
billing-start-indexing-price = Starta indexeringen, cirka { $price }

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)

search-time-under-minute = under en minut
search-time-minutes =
    { $n ->
        [one] cirka { $n } minut
       *[other] cirka { $n } minuter
    }
search-time-hours =
    { $n ->
        [one] cirka { $n } timme
       *[other] cirka { $n } timmar
    }
search-time-days =
    { $n ->
        [one] cirka { $n } dag
       *[other] cirka { $n } dagar
    }

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)

search-sentence-off = Fotosökning är av.
search-sentence-not-signed-in = Indexeringen väntar tills den här datorn är inloggad.
search-sentence-no-catalog = Väntar på Lightroom Classic.
search-sentence-updating = Uppdaterar indexet efter en uppdatering av Parvel. Det tar ungefär en minut, en gång.
search-sentence-crashed = Indexeringen stoppades av ett internt fel. Den startar igen om en minut.
search-sentence-crashed-stopped = Indexeringen stoppades av ett internt fel. Den startar igen nästa gång Parvel öppnas.
search-sentence-scanning = Läser din katalog. Indexeringen startar efteråt.
search-sentence-indexing = Indexerar i bakgrunden.
search-sentence-up-to-date = Allt är uppdaterat.
search-sentence-needs-plan = Pausad: fotosökning ingår i ett abonnemang.
search-sentence-needs-purchase = Pausad: fotosökning öppnas när du har köpt krediter.
search-sentence-paused-battery = Pausad vid batteridrift.
search-sentence-paused-agent-turn = Pausad medan Parvel arbetar.
search-sentence-paused-point-picker = Pausad medan du markerar punkter.
search-sentence-paused-lightroom-busy = Pausad medan Lightroom är upptaget med eget arbete; ett nytt försök görs med några minuters mellanrum.
search-sentence-paused-lightroom-closed = Pausad tills Lightroom Classic är öppet.
search-sentence-paused-by-you = Pausad av dig.
search-sentence-paused-server = Pausad en stund: Parvel är upptagen.
search-sentence-paused-low-disk = Pausad medan disken är nästan full.
search-sentence-paused-lightroom-memory = Pausad medan Lightroom använder mycket minne (en omstart frigör det).
search-sentence-paused-window-closed = Pausad medan det här fönstret är stängt.
search-sentence-free-index-used = Ditt kostnadsfria index är förbrukat.
search-sentence-free-index-other-catalog = Ditt kostnadsfria index används för en annan katalog.
search-sentence-no-credits = Pausad: du har slut på krediter.
search-sentence-disk-full = Stoppad: disken är full. Frigör lite utrymme; indexeringen fortsätter av sig själv.
search-sentence-rebuilding = Fotoindexet var skadat och byggs upp igen från Parvels kopia.
search-sentence-credits-kept =
    { $n ->
        [one] Pausad: indexeringen sparar { $n } kredit till redigering.
       *[other] Pausad: indexeringen sparar { $n } krediter till redigering.
    }

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)

search-waiting =
    { $n ->
        [one] { $n } foto är inte indexerat; att indexera det kostar cirka { $credits ->
            [one] { $credits } kredit
           *[other] { $credits } krediter
        }.
       *[other] { $n } foton är inte indexerade; att indexera dem kostar cirka { $credits ->
            [one] { $credits } kredit
           *[other] { $credits } krediter
        }.
    }

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)

search-free-not-started-limit =
    { $n ->
        [one] Inte påbörjat (upp till { $n } foto)
       *[other] Inte påbörjat (upp till { $n } foton)
    }
search-free-not-started = Inte påbörjat
search-free-used-of =
    { $n ->
        [one] { $used } av { $n } foto använt
       *[other] { $used } av { $n } foton använda
    }
search-free-this-catalog = Används för den här katalogen
search-free-used = Förbrukat
search-free-other-catalog = Används för en annan katalog
search-free-none = Inget på det här kontot

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)

search-footer-crashed = Fotosökning stoppades av ett fel
search-footer-crashed-short = Sökning stoppad
search-footer-sign-in = Fotosökning: logga in för att indexera
search-footer-sign-in-short = Logga in först
search-footer-restart = Fotosökning: starta om Lightroom
search-footer-restart-short = Starta om Lightroom
search-footer-waiting-lightroom = Fotosökning: väntar på Lightroom
search-footer-waiting-lightroom-short = Väntar på Lightroom
search-footer-updating = Fotosökning: uppdaterar indexet…
search-footer-updating-short = Uppdaterar index…
search-footer-scanning = Läser katalogen { $seen } av { $total }
search-footer-scanning-percent = Läser katalogen { $percent }
search-footer-scanning-short = Läser { $percent }
search-footer-scanning-shortest = { $percent }
search-footer-indexing = Indexerar foton { $indexed } av { $total }
search-footer-indexing-short = Indexerar { $indexed } av { $total }
search-footer-indexing-percent = Indexerar { $percent }
search-footer-indexing-shortest = { $percent }
search-footer-waiting =
    { $n ->
        [one] Väntar på { $n } beskrivning
       *[other] Väntar på { $n } beskrivningar
    }
search-footer-waiting-short = Väntar på { $n }
search-footer-failed =
    { $n ->
        [one] { $n } foto kunde inte indexeras
       *[other] { $n } foton kunde inte indexeras
    }
search-footer-failed-short = { $n } ej indexerade
search-footer-paused = Indexeringen pausad: { $reason }
search-footer-paused-short = Pausad: { $reason }
search-footer-paused-shortest = Pausad
search-footer-free-used =
    { $n ->
        [one] Kostnadsfritt index förbrukat: { $n } foto väntar
       *[other] Kostnadsfritt index förbrukat: { $n } foton väntar
    }
search-footer-free-used-short = Index förbrukat
search-footer-free-other-catalog = Kostnadsfritt index används för en annan katalog
search-footer-free-other-catalog-short = Index upptaget
search-footer-credits-low = Indexeringen pausad: lite krediter kvar
search-footer-credits-low-short = Lite krediter
search-footer-out-of-credits = Indexeringen pausad: slut på krediter
search-footer-out-of-credits-short = Slut på krediter
search-footer-disk-full = Indexeringen stoppad: disken är full
search-footer-disk-full-short = Disken full
search-footer-rebuilding = Bygger upp fotoindexet igen
search-footer-rebuilding-short = Bygger om

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)

search-pause-short-battery = batteridrift
search-pause-short-agent-turn = Parvel arbetar
search-pause-short-point-picker = punkter markeras
search-pause-short-lightroom-busy = Lightroom är upptaget
search-pause-short-lightroom-closed = Lightroom är stängt
search-pause-short-by-you = av dig
search-pause-short-server = Parvel är upptagen
search-pause-short-low-disk = disken nästan full
search-pause-short-lightroom-memory = starta om Lightroom
search-pause-short-window-closed = fönstret stängt
search-pause-short-needs-plan = kräver abonnemang
search-pause-short-needs-purchase = köp krediter

## Photo search: the footer line’s tooltip

search-footer-tip = Fotosökning: vad indexeringen gör, och dess inställningar
search-footer-tip-words = Fotosökning: { $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)

search-list-off = Av
search-list-on = På
search-list-crashed = Stoppad av ett fel
search-list-needs-credits = Kräver krediter
search-list-needs-plan = Kräver abonnemang
search-list-paused = Pausad
search-list-waits-sign-in = Väntar på inloggning
search-list-restart = Starta om Lightroom
search-list-waits-lightroom = Väntar på Lightroom
search-list-updating = Uppdaterar indexet
search-list-reading = Läser katalogen
search-list-up-to-date = Uppdaterad
search-list-indexed = { $percent } indexerat
search-list-up-to-date-failed = Uppdaterad, { $n } misslyckades
search-list-paused-battery = Pausad vid batteridrift
search-list-paused-low-disk = Pausad: disken nästan full
search-list-free-used = Index förbrukat
search-list-free-in-use = Index upptaget
search-list-credits-low = Lite krediter kvar
search-list-out-of-credits = Slut på krediter
search-list-disk-full = Disken full
search-list-rebuilding = Bygger om indexet

## Settings › Photo search while off: the enable page

search-enable-sentence = Be i chatten om vilket foto som helst i din katalog utifrån vad det föreställer, till exempel ”foton på grå katter”. För det indexerar Parvel först katalogen.
search-enable-sent = Vad som skickas
search-enable-sent-words = En liten förhandsvisning av varje foto i den här katalogen.
search-enable-goes = Vart det skickas
search-enable-goes-words = Till Parvels server och sedan till AI-leverantören, som raderar den när den är beskriven.
search-enable-kept = Vad som sparas
search-enable-kept-words = Beskrivningar på vår server så länge du har ett konto (varje förhandsvisning raderas där när den är beskriven); indexet på den här datorn.
search-enable-included = Ingår
search-enable-included-words = Indexering av upp till 100 000 foton, en gång per konto.
search-enable-runs = När det körs
search-enable-runs-words = I bakgrunden, medan Lightroom Classic och det här fönstret är öppna.
search-needs-plan-line = Fotosökning ingår i ett abonnemang.
search-needs-purchase-line = Fotosökning öppnas när du har köpt krediter.
search-turn-on = Slå på
search-turn-on-tip = Slår på fotosökning och börjar indexera den här katalogen
search-start-indexing = Starta indexeringen
search-start-indexing-waits-tip = Väntar tills den här katalogens foton har räknats i Lightroom Classic
search-start-indexing-tip = Slår på fotosökning och börjar indexera den här katalogen; foton utöver det kostnadsfria indexet använder dina krediter
search-subscribe = Teckna abonnemang
search-subscribe-tip = Öppnar abonnemangen på @WEB_DOMAIN@: fotosökning ingår i alla abonnemang, Basic och Pro
search-buy-credits = Köp krediter
search-buy-credits-tip = Öppnar ditt konto på @WEB_DOMAIN@, där du köper krediter

## Settings › Photo search while on

search-switch = Fotosökning
search-switch-caption = Be i chatten om vilket foto som helst utifrån vad det föreställer.
search-switch-tip = Av stoppar indexering och sökning; indexet sparas tills du slår på fotosökning igen
search-this-catalog = Den här katalogen
search-rendering-previews = Renderar förhandsvisningar: Lightroom skapar förhandsvisningar för foton som saknar sådana (den långsamma delen).
search-runs-while = Indexeringen körs medan det här fönstret och Lightroom Classic är öppna; fönstret får vara ihopfällt till en flik.
search-resume = Fortsätt
search-resume-tip = Fortsätt indexeringen
search-pause = Pausa
search-pause-tip = Pausa indexeringen
search-row-catalog = Katalog
search-row-to-send = Att skicka
search-row-being-described = Beskrivs
search-row-time-left = Tid kvar
search-catalog-photos =
    { $n ->
        [one] { $n } foto
       *[other] { $n } foton
    }
search-catalog-photos-videos =
    { $n ->
        [one] { $n } foto ({ $videos ->
            [one] { $videos } video utelämnad
           *[other] { $videos } videor utelämnade
        })
       *[other] { $n } foton ({ $videos ->
            [one] { $videos } video utelämnad
           *[other] { $videos } videor utelämnade
        })
    }
search-progress-reading = Läser katalogen: { $seen } av { $total }
search-progress-indexed =
    { $total ->
        [one] { $indexed } av { $total } foto indexerat
       *[other] { $indexed } av { $total } foton indexerade
    }
search-failed =
    { $n ->
        [one] { $n } foto kunde inte indexeras
       *[other] { $n } foton kunde inte indexeras
    }
search-failed-caption =
    { $n ->
        [one] Lightroom gav ingen förhandsvisning, eller så kunde Parvel inte beskriva den. Ett nytt försök görs om en vecka.
       *[other] Lightroom gav ingen förhandsvisning, eller så kunde Parvel inte beskriva dem. Ett nytt försök görs om en vecka.
    }
search-retry = Försök nu
search-retry-tip = Skapa och skicka deras förhandsvisningar igen nu
search-indexing = Indexering
search-speed = Hastighet
search-speed-gentle = Skonsam
search-speed-normal = Medel
search-speed-fast = Snabb
search-speed-gentle-caption = Indexerar långsamt och lämnar nästan all tid åt Lightroom och den här datorn.
search-speed-normal-caption = Indexerar i jämn takt medan du arbetar.
search-speed-fast-caption = Indexerar så snabbt som Lightroom skapar förhandsvisningar; Lightroom kan kännas långsammare under tiden.
search-pause-on-battery = Pausa vid batteridrift
search-pause-on-battery-caption = Indexeringen väntar medan den här datorn går på batteri.
search-lapsed = Fotosökning kräver nu ett abonnemang. Fotona som hittills har indexerats sparas på den här datorn; indexering och sökning fortsätter när du tecknar ett abonnemang.
search-lapsed-packs = Fotosökning kräver nu krediter. Fotona som hittills har indexerats sparas på den här datorn; indexering och sökning fortsätter när du köper krediter.

## Settings › Photo search: indexing with credits

search-credits = Indexering med krediter
search-get-credits = Skaffa krediter
search-get-credits-tip = Öppnar ditt konto på @WEB_DOMAIN@, där du kan välja ett abonnemang eller uppgradera
search-credits-caption-packs =
    Foton som det kostnadsfria indexet inte täcker indexeras med dina krediter, cirka { $credits ->
        [one] { $credits } kredit
       *[other] { $credits } krediter
    } per { $thousand } foton (cirka { $price }). Indexeringen sparar { $kept ->
        [one] { $kept } kredit
       *[other] { $kept } krediter
    } till redigering.
search-keep-indexing-priced = Fortsätt indexera med krediter, cirka { $price }
search-keep-indexing-priced-tip = Indexerar fotona som det kostnadsfria indexet inte täcker med dina krediter
search-stop-indexing-credits = Sluta indexera med krediter
search-stop-indexing-credits-tip = Foton som det kostnadsfria indexet inte täcker väntar tills du börjar indexera med krediter igen
search-keep-indexing = Fortsätt indexera med krediter
search-keep-indexing-caption =
    Foton som det kostnadsfria indexet inte täcker indexeras med dina krediter, cirka { $credits ->
        [one] { $credits } kredit
       *[other] { $credits } krediter
    } per { $thousand } foton.
search-cents = { $dollars }

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer

settings-back = Tillbaka
settings-back-tip = Tillbaka till alla inställningar (Esc)
settings-close = Stäng
settings-close-tip-esc = Stäng inställningarna (Esc)
settings-close-tip = Stäng inställningarna
settings-page-list = Inställningar
settings-page-general = Allmänt
settings-page-window = Fönster
settings-page-search = Fotosökning
settings-page-account = Konto
settings-footer-version = Parvel { $version }
settings-footer-quit = Avsluta Parvel
settings-footer-quit-tip = Arkiv › Plugin-extrafunktioner › { $item } i Lightroom öppnar Parvel igen

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)

settings-list-general-with-lightroom = Öppnas med Lightroom Classic
settings-list-general-by-hand = Öppnas från Plugin-extrafunktioner
settings-list-window-overlay =
    { $side ->
        [left] Över Lightrooms paneler, vänster
       *[right] Över Lightrooms paneler, höger
    }
settings-list-window-sidecar =
    { $side ->
        [left] Bredvid Lightroom, vänster
       *[right] Bredvid Lightroom, höger
    }
settings-list-window-free = Ett fristående fönster
settings-list-account-credits = { $credits } krediter kvar
settings-list-account-signed-in = Inloggad
settings-list-account-signing-in = Loggar in…
settings-list-account-checking = Kontrollerar…
settings-list-account-unreachable = Kan inte nå Parvel
settings-list-account-open = Ingen inloggning behövs
settings-list-account-signed-out = Inte inloggad

## Settings › General

settings-general-starting = Vid start
settings-general-open-with-lightroom = Öppna med Lightroom Classic
settings-general-open-with-lightroom-caption = Väntar som en flik vid Lightrooms kant tills du klickar på den.
settings-general-open-with-lightroom-tip = På: pluginet öppnar Parvel som en flik vid Lightrooms kant nästa gång Lightroom startar. Av: bara Arkiv › Plugin-extrafunktioner › { $item } i Lightroom öppnar Parvel.
settings-general-open-with-lightroom-tip-dev = På: utvecklingspluginet öppnar utvecklingsappen som en flik vid Lightrooms kant nästa gång Lightroom startar. Av: bara Arkiv › Plugin-extrafunktioner › { $item } i Lightroom öppnar den.
settings-general-updates = Uppdateringar
settings-general-privacy = Integritet
settings-general-send-reports = Skicka felrapporter
settings-general-send-reports-caption = Bara vad som gick fel och versionen, aldrig dina foton eller chattar.

## Settings › General › Updates: the two switches and the line under each

updater-check = Sök efter nya versioner
updater-install = Installera uppdateringar automatiskt
updater-switch-failed = Det gick inte att spara. Försök igen.
updater-install-development = Bara i den installerade versionen av Parvel.
updater-env-off = Avstängt här av ZIV_TANDEL_UPDATE_CHECK.
updater-install-no-updater = Den här kopian har ingen uppdaterare: nya versioner erbjuds här för hämtning.
updater-install-check-off = Kräver Sök efter nya versioner.
updater-install-offered = Nya versioner erbjuds här för hämtning.
updater-install-fallback = Erbjuds här för hämtning tills uppdateraren fungerar igen.
updater-install-os-too-old = Den senaste versionen kräver ett nyare system än den här datorns.
updater-install-silent = Nya versioner installeras av sig själva medan fönstret är stängt.
updater-check-development-on = På för den här utvecklingsversionen (ZIV_TANDEL_UPDATE_CHECK=on).
updater-check-development = En utvecklingsversion: den uppdaterar inte sig själv.
updater-check-env-on = Påslaget här av ZIV_TANDEL_UPDATE_CHECK.
updater-check-on = Parvel söker efter nya versioner på @WEB_DOMAIN@.
updater-check-off = Parvel söker inte efter nya versioner.

## Settings › Account

settings-account-signed-out = Inte inloggad
settings-account-sign-in-to-start = Logga in för att börja redigera.
settings-account-sign-in = Logga in
settings-account-sign-in-tip = Öppnar @WEB_DOMAIN@ i din webbläsare med en kod att godkänna
settings-account-sign-up = Registrera
settings-account-sign-up-tip = Öppnar registreringssidan på @WEB_DOMAIN@ i din webbläsare
settings-account-both-open = Båda öppnar @WEB_DOMAIN@ i din webbläsare.
settings-account-signing-in = Loggar in…
settings-account-check-code = Kontrollera att din webbläsare visar { $code } och godkänn sedan där.
settings-account-asking-code = Begär en inloggningskod från @WEB_DOMAIN@…
settings-account-cancel = Avbryt
settings-account-checking = Kontrollerar inloggningen…
settings-account-unreachable = Kan inte nå Parvel just nu
settings-account-unreachable-retry = Försöker igen om några sekunder…
settings-account-open = Ingen inloggning behövs
settings-account-open-caption = Den här servern släpper in den här datorn utan konto.
settings-account-signed-in = Inloggad
settings-account-device-since = { $device }, inloggad { $when }
settings-account-since = Inloggad { $when }
settings-account-credits = Krediter
settings-account-credits-left = { $credits } krediter kvar
settings-account-buy-credits = Köp krediter
settings-account-buy-credits-tip = Ditt konto på @WEB_DOMAIN@: köp krediter, ställ in automatisk påfyllning och se din fakturering
settings-account-get-credits = Skaffa krediter
settings-account-get-credits-tip = Ditt konto på @WEB_DOMAIN@, för att välja ett abonnemang eller uppgradera
settings-account-account = Konto
settings-account-account-tip = Ditt konto på @WEB_DOMAIN@: abonnemang, krediter och fakturering
settings-account-devices = Enheter
settings-account-devices-tip = Datorerna som är inloggade på ditt konto, på @WEB_DOMAIN@
settings-account-sign-out-caption = Logga ut tar bort den här datorn från ditt konto.
settings-account-sign-out = Logga ut

## Settings › Window: where the window sits

settings-window-where = Var det sitter
settings-window-tile-sidecar = Bredvid
settings-window-tile-overlay = Över paneler
settings-window-tile-free = Fristående
settings-window-tile-sidecar-tip = Bredvid Lightrooms fönster, lika högt som dess paneler
settings-window-tile-overlay-tip = Inuti Lightrooms fönster, över panelkolumnen på den sidan
settings-window-tile-free-tip = Ett fönster som du placerar själv
settings-window-caption = { $meaning } { $then }
settings-window-means-sidecar =
    { $side ->
        [left] Intill Lightrooms fönster, till vänster om det, utan att ta något av dess utrymme.
       *[right] Intill Lightrooms fönster, till höger om det, utan att ta något av dess utrymme.
    }
settings-window-means-overlay =
    { $side ->
        [left] Täcker Lightrooms vänstra panelkolumn.
       *[right] Täcker Lightrooms högra panelkolumn.
    }
settings-window-means-free = Ett eget fönster som du kan flytta vart som helst.
settings-window-other-side =
    { $side ->
        [left] Intill Lightrooms fönster, till vänster om det: det finns inget utrymme till höger. Dra i dess yttre kant för att ändra bredden.
       *[right] Intill Lightrooms fönster, till höger om det: det finns inget utrymme till vänster. Dra i dess yttre kant för att ändra bredden.
    }
settings-window-drag = Dra i dess yttre kant för att ändra bredden.
settings-window-click-collapses = Klicka i Lightroom så fälls det ihop till en flik.
settings-window-covers-for-now = Just nu täcker det Lightrooms paneler: Lightroom visas i helskärm, eller så finns det inget utrymme bredvid.
settings-window-over-full-screen = Över Lightrooms paneler medan Lightroom visas i helskärm.
settings-window-close-becomes-tab = Stäng det medan Lightroom är öppet så blir det en flik vid Lightrooms kant.
settings-window-free-for-now = Ett fristående fönster just nu.
settings-window-tab-needs-permission = För att bli en flik vid Lightrooms kant krävs behörighet för Hjälpmedel.
settings-window-needs-permission = Det kräver behörighet för Hjälpmedel; tills dess är det ett fristående fönster.
settings-window-waiting = Lightroom Classic är inte öppet: fönstret dockas när det är det.
settings-window-hidden = Dolt så länge Lightrooms fönster är dolt.
settings-window-side = Sida
settings-window-side-caption = Vilken sida av Lightrooms fönster det sitter på, och var dess flik väntar.
settings-window-side-left = Vänster
settings-window-side-right = Höger
settings-window-height = Höjd
settings-window-height-free = Ett fristående fönster behåller storleken du ger det.
settings-window-height-custom = Dina egna över- och underkanter.
settings-window-height-panels = Lika högt som Lightrooms panelkolumn.
settings-window-height-custom-waits = Dina egna över- och underkanter, ändras medan Parvel sitter vid Lightroom Classic.
settings-window-height-panels-waits = Lika högt som Lightrooms panelkolumn. Anpassad ställs in medan Parvel sitter vid Lightroom Classic.
settings-window-height-choice-panels = Lightrooms paneler
settings-window-height-choice-panels-short = Paneler
settings-window-height-choice-panels-tip = Lika högt som Lightrooms panelkolumn
settings-window-height-choice-custom = Anpassad
settings-window-calibrate = Kalibrera…
settings-window-calibrate-tip = Ställ in över- och underkant genom att dra i fönstrets kanter
settings-window-collapse = Fäll ihop när jag klickar i Lightroom
settings-window-collapse-over = Esc eller fliken fäller ihop det när som helst.
settings-window-collapse-free = Bara över panelerna. Ett fristående fönster fälls ihop med Esc eller sin stängningsknapp.
settings-window-collapse-beside = Bara över panelerna. Esc eller fliken fäller ihop det här.

## The dock’s banners above the message box

dock-open-item = Öppna Parvel
dock-open-item-dev = Öppna Parvel Dev
dock-permission = För att sitta bredvid Lightroom Classic behöver Parvel behörighet för Hjälpmedel: slå på Parvel i Systeminställningar › Integritet och säkerhet › Hjälpmedel. Tills dess är det ett fristående fönster.
dock-permission-open = Öppna Systeminställningar
dock-permission-free = Använd fristående fönster
dock-permission-not-now = Inte nu
dock-permission-not-now-tip = Dölj Parvel för tillfället. Arkiv › Plugin-extrafunktioner › { $item } i Lightroom visar Parvel igen
dock-closed = Lightroom Classic stängdes. Parvel dockas bredvid igen när det öppnas.
dock-closed-ok = OK
dock-calibrating = Dra det här fönstrets över- och underkant så att de linjerar med Lightrooms paneler.
dock-calibrating-done = Klar
dock-calibrating-reset = Återställ
dock-calibrating-reset-tip = Följ Lightrooms paneler igen

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)

tab-collapse = Fäll ihop till en flik vid Lightrooms kant (Esc)
tab-show-working = Visa Parvel (arbetar…)
tab-show-unread = Visa Parvel (nytt svar)
tab-show = Visa Parvel
