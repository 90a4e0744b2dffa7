# Het chatvenster van Parvel: de Nederlandse teksten.
#
# Vertaald uit de Engelse catalogus, bericht voor bericht, in dezelfde
# volgorde en onder dezelfde sectiecommentaren. De commentaren over ruimte,
# variabelen en Lightroom-termen staan in de Engelse catalogus.
#
# Huisstijl:
#  - Aanspreekvorm: formeel “u” (u, uw); gebiedende wijs met “u” waar dat
#    natuurlijk klinkt (“Meld u aan”).
#  - Aanhalingstekens: “…”; weglating: …; menuniveaus: ›; cijfers op een
#    rij: ·; apostrof: ’ (ook in meervouden: foto’s, video’s, extra’s).
#  - Vaste spatie (U+00A0) tussen getal en eenheid (12 s, 50 %, 3,2 GB);
#    nooit U+2007, U+2009, U+200A of U+202F.
#  - “Parvel” wordt niet vertaald en krijgt geen genitief-s: “de stappen
#    van Parvel”.
#  - Termen zoals in de Nederlandse Lightroom Classic: Historie, virtuele
#    kopie, voorvertoning, uitsnede, catalogus, verzameling, deelvensters,
#    masker, profiel, module Ontwikkelen, module Bibliotheek,
#    Bestand › Zoekmodulebeheer, Bestand › Zoekmodule-extra’s.
#  - Vaste woorden: Aanmelden/Afmelden, Registreren, abonnement, credits,
#    automatisch opwaarderen, Fotozoeken (de functie).
#  - Meervoudsvormen: one en other.
#  - Korte vormen (“-short”, “-shortest”) moeten korter zijn dan de langere.
#  - Het domein van de website staat als markering tussen twee @-tekens;
#    laat die ongewijzigd.

## Settings › General › Language

settings-general-language = Taal
settings-general-language-caption = Het venster volgt de taal van Lightroom, tenzij u er zelf een kiest.
settings-general-language-automatic = Automatisch — { $language }
settings-general-language-menu = Taal van het venster

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear

header-settings = Instellingen
header-settings-tip-mac = Instellingen (⌘,)
header-settings-tip-other = Instellingen (Ctrl+,)
header-settings-tip-look = { $settings }: “{ $page }” vraagt uw aandacht
header-settings-tip-looks = { $settings }: “{ $first }” en “{ $second }” vragen uw aandacht
header-new-chat = Nieuwe chat
header-new-chat-tip = Een nieuwe chat beginnen over de foto die in Lightroom is geselecteerd
header-revert = Terugzetten
header-revert-tip = Alle stappen van Parvel op deze foto terugnemen
header-undo = Ongedaan maken
header-undo-tip = De laatste stap van Parvel terugnemen
header-no-photo = Geen foto
header-virtual-copy = virtuele kopie
header-taken = gemaakt op { $date }
header-photo-id = foto { $id }
header-connected = Verbonden met Lightroom Classic
header-connected-short = Verbonden
header-no-photo-selected = Verbonden, geen foto geselecteerd in Lightroom
header-no-photo-selected-short = Geen foto geselecteerd
header-connecting = Verbinden met Lightroom Classic…
header-connecting-short = Verbinden…
header-not-connected = Niet verbonden met Lightroom Classic
header-not-connected-short = Niet verbonden

## Banners above the message box

chat-switch-pending = { $photo } wordt geopend zodra dit antwoord klaar is.
chat-switch-pending-photo = Foto { $id }
chat-signed-out-why = { $why } Aanmelden opent @WEB_DOMAIN@ in uw browser.
chat-signed-out = Deze computer is niet aangemeld. Aanmelden opent @WEB_DOMAIN@ in uw browser.
chat-sign-in = Aanmelden
chat-sign-up = Registreren
chat-sign-up-tip = Opent de registratiepagina van @WEB_DOMAIN@ in uw browser
chat-sign-in-asking = Aanmeldcode aanvragen…
chat-sign-in-open = Open { $page } in uw browser en voer deze code in:
chat-sign-in-opened = Uw browser heeft { $site } geopend. Controleer of daar deze code staat en keur de aanmelding dan goed:
chat-sign-in-waiting = Wachten op goedkeuring…
chat-sign-in-open-again = Pagina opnieuw openen
chat-cancel = Annuleren
chat-unreachable = Parvel is niet bereikbaar. Opnieuw proberen…
chat-ok = OK
chat-update-available = Parvel { $version } is beschikbaar.
chat-not-now = Niet nu
chat-download = Downloaden
chat-download-tip = Opent de downloadpagina van @WEB_DOMAIN@ in uw browser
chat-plugin-behind = De Parvel-plug-in in Lightroom is ouder dan dit venster. Start Lightroom opnieuw om het bijwerken van Parvel te voltooien.
chat-updating = Parvel wordt bijgewerkt…
chat-updating-reopens = Parvel opent vanzelf opnieuw zodra de nieuwe versie is geïnstalleerd.
chat-picking = Punten markeren in het venster van de puntenkiezer.
chat-picking-count =
    { $n ->
        [one] Punten markeren in het venster van de puntenkiezer: tot nu toe { $n } punt.
       *[other] Punten markeren in het venster van de puntenkiezer: tot nu toe { $n } punten.
    }
chat-picking-show = Tonen
chat-picking-show-tip = Het venster van de puntenkiezer naar voren halen
chat-picking-cancel-tip = De puntenkiezer sluiten en de punten terugzetten zoals ze waren
chat-picking-done = Gereed
chat-picking-done-tip = Deze punten bewaren voor uw volgende bericht

## Mark points, at the left under the message box

chat-points-mark = Punten markeren
chat-points-waiting =
    { $n ->
        [one] { $n } gemarkeerd punt gaat mee met uw volgende bericht
       *[other] { $n } gemarkeerde punten gaan mee met uw volgende bericht
    }
chat-points-waiting-short =
    { $n ->
        [one] { $n } gemarkeerd punt
       *[other] { $n } gemarkeerde punten
    }
chat-points-remove = Gemarkeerde punten verwijderen

## The empty chat: Parvel’s hello and things to try

chat-welcome-hello = Hallo, ik ben Parvel. Vertel me hoe u deze foto wilt laten ogen, dan breng ik de wijzigingen aan in Lightroom terwijl u meekijkt.
chat-welcome-abilities = Ik kan werken aan licht en kleur, uitsnijden en rechtzetten, een masker maken voor de lucht, het onderwerp of iemands ogen, de foto omzetten naar zwart-wit of een ander profiel proberen. Weet u niet waar u moet beginnen? Vraag wat ik zou veranderen. Elke wijziging is een stap in de Historie van Lightroom, en met Ongedaan maken neemt u haar terug.
chat-welcome-try = Probeer er een:
chat-suggestion-brighter = Maak de foto lichter en iets warmer
chat-suggestion-sky = Maak het blauw van de lucht dieper
chat-suggestion-subject = Laat het onderwerp meer opvallen
chat-suggestion-straighten = Zet de foto recht en snijd iets krapper uit
chat-suggestion-black-and-white = Probeer de foto in zwart-wit
chat-suggestion-what-would-you-change = Wat zou u aan deze foto veranderen?
chat-welcome-tip = Tip: klik op een afbeelding in de chat om die groot te zien, en markeer er punten op om naar hun kleur te vragen.

## The strength slider under Parvel’s latest edit

chat-strength = Sterkte
chat-strength-less = Minder
chat-strength-more = Meer
chat-strength-tip = Sterkte van “{ $edit }”: sleep naar smaak, zonder bericht en zonder credits

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover

chat-feedback-good = Goed antwoord
chat-feedback-bad = Slecht antwoord
chat-feedback-thanks = Bedankt voor uw reactie
chat-feedback-text-hint = Wat ging er mis? (optioneel)
chat-feedback-send = Versturen
chat-feedback-close = Sluiten

## The message box

chat-hint-signed-out = Meld u aan om met Parvel te chatten
chat-hint = Vraag Parvel deze foto te bewerken, of stel er een vraag over
chat-hint-waiting = Wachten op een foto…
chat-send = Versturen
chat-stop = Stoppen

## Errors in the chat

chat-error-updating-itself = Deze versie van Parvel moet worden bijgewerkt. Parvel werkt zichzelf bij en opent zo meteen opnieuw.
chat-error-get-credits = Credits verkrijgen
chat-error-buy-credits = Credits kopen
chat-error-try-again = Opnieuw proberen

## Pictures in the chat

chat-thumb-tip = Klik om de afbeelding groot te zien
chat-image-missing = (afbeelding niet beschikbaar)
chat-crop-whole = De hele afbeelding, met de huidige uitsnede omlijnd
chat-crop-proposal = Voorstel voor een uitsnede (niet toegepast)

## Questions (a dialog over the chat)

chat-confirm-revert-title = Alle stappen van Parvel terugzetten?
chat-confirm-revert-body =
    { $steps ->
        [one] Hiermee wordt de foto teruggezet zoals die was vóór de eerste stap van Parvel ({ $steps } stap). De Historie van Lightroom houdt alles bij.
       *[other] Hiermee wordt de foto teruggezet zoals die was vóór de eerste stap van Parvel ({ $steps } stappen). De Historie van Lightroom houdt alles bij.
    }
chat-confirm-revert = Terugzetten
chat-confirm-revert-anyway-title = Toch terugzetten?
chat-confirm-undo-anyway-title = Toch ongedaan maken?
chat-confirm-changed-by-hand = De foto is na de laatste stap van Parvel met de hand gewijzigd ({ $settings }). Als u doorgaat, gaat die wijziging verloren.
chat-confirm-revert-anyway = Toch terugzetten
chat-confirm-undo-anyway = Toch ongedaan maken
chat-confirm-sign-out-title = Afmelden?
chat-confirm-sign-out-shared = Deze computer is aangemeld met een gedeeld token. Afmelden verwijdert het token van deze computer; met Aanmelden komt het terug.
chat-confirm-sign-out-body = Deze computer is aangemeld. Afmelden verwijdert de aanmelding van deze computer en van @WEB_DOMAIN@; met Aanmelden komt ze terug.
chat-confirm-sign-out-body-device = Deze computer ({ $device }) is aangemeld. Afmelden verwijdert de aanmelding van deze computer en van @WEB_DOMAIN@; met Aanmelden komt ze terug.
chat-confirm-sign-out-body-email = Deze computer is aangemeld als { $email }. Afmelden verwijdert de aanmelding van deze computer en van @WEB_DOMAIN@; met Aanmelden komt ze terug.
chat-confirm-sign-out-body-device-email = Deze computer ({ $device }) is aangemeld als { $email }. Afmelden verwijdert de aanmelding van deze computer en van @WEB_DOMAIN@; met Aanmelden komt ze terug.
chat-confirm-sign-out = Afmelden
chat-confirm-cancel = Annuleren

## The large view: an image of the chat open large

viewer-title-with-message = Afbeelding verstuurd met uw bericht
viewer-title-with-search = Afbeelding verstuurd met uw zoekopdracht
viewer-title-your-points = Uw punten
viewer-title-measured = Hier gemeten
viewer-title-mark-points = Punten markeren
viewer-title-close-up = Uitvergroting { $n }
viewer-title-image = Afbeelding
viewer-back = Terug
viewer-back-tip = Terug naar de chat (Esc)
viewer-mark-points = Punten markeren
viewer-mark-points-tip = Markeer punten op deze afbeelding om naar hun kleur te vragen
viewer-image = De afbeelding
viewer-image-not-loaded = De afbeelding kan niet worden geladen.
viewer-overview = Overzicht van de hele afbeelding
viewer-zoom-fit = Passend
viewer-zoom-fit-tip = De hele afbeelding passend tonen (Z, of ⌘0 / Ctrl+0)
viewer-zoom-1-tip = Eén pixel van de afbeelding per punt, zoals de agent meet (Z)
viewer-zoom-2-tip = Twee punten per pixel
viewer-zoom-4-tip = Vier punten per pixel, het dichtst bij

## The point picker (the large view with a list of points)

picker-cancel = Annuleren
picker-cancel-tip = De punten terugzetten zoals ze waren (Esc)
picker-done = Gereed
picker-done-tip = Deze punten bewaren voor uw volgende bericht (Return)
picker-clear-all = Alles wissen
picker-clear-all-tip = Alle punten verwijderen
picker-guidance-first =
    { $max ->
        [one] Klik op de foto om maximaal { $max } punt te markeren.
       *[other] Klik op de foto om maximaal { $max } punten te markeren.
    }
picker-guidance-first-short = Klik op de foto om punten te markeren.
picker-count =
    { $max ->
        [one] { $n } van { $max } punt.
       *[other] { $n } van { $max } punten.
    }
picker-guidance-add = { $count } Klik op de foto om er een toe te voegen; sleep een punt om het te verplaatsen, klik erop om het te verwijderen.
picker-guidance-add-move = { $count } Klik om toe te voegen, sleep een punt om het te verplaatsen.
picker-guidance-add-short = { $count } Klik om toe te voegen, of klik op een punt om het te verwijderen.
picker-guidance-full = { $count } Sleep een punt om het te verplaatsen, klik erop om het te verwijderen.
picker-guidance-full-short = { $count } Klik op een punt om het te verwijderen.
picker-empty = Hun meetwaarden verschijnen hier. Met Gereed bewaart u de punten voor uw volgende bericht.
picker-replaces =
    { $n ->
        [one] Punten die u hier markeert, vervangen het { $n } punt dat op een andere afbeelding wacht.
       *[other] Punten die u hier markeert, vervangen de { $n } punten die op een andere afbeelding wachten.
    }
picker-no-reading = Geen meetwaarde: de afbeelding kan niet worden gelezen
picker-remove-point = Punt { $n } verwijderen

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)

reading-line = { $label }: L { $l } a { $a } b { $b }, sRGB { $red } { $green } { $blue }
reading-line-flagged = { $reading } ({ $flags })
reading-flag-uneven = ongelijkmatig
reading-flag-clipped = afgekapt
reading-flag-beyond-srgb = buiten sRGB
reading-flag-separator = { ", " }
reading-flags = ({ $flags })
reading-column-l = L
reading-column-a = a
reading-column-b = b
reading-column-srgb = sRGB
reading-point = punt { $n }
reading-here = hier
reading-measured = Gemeten: { $spots }
reading-your-points = Uw { $spots }
reading-spot-separator = { "; " }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)

status-reading-photo = De foto wordt gelezen
status-unchanged = Niet gewijzigd sinds de laatste render; er wordt niet gerenderd
status-rendering = De foto wordt gerenderd
status-preview-out-of-date = De voorvertoning van Lightroom is verouderd; verstuurd zoals ze is
status-no-preview = Lightroom heeft geen voorvertoning van de foto; niets verstuurd
status-rendering-full-size-again = De foto wordt opnieuw op volledige grootte gerenderd om beter te kijken
status-rendered = { $width }x{ $height } gerenderd uit { $source } in { $seconds } s
status-rendered-converted = { $width }x{ $height } gerenderd uit { $source } in { $seconds } s, { $colour }
status-rendered-from-preview = de voorvertoning ({ $width }x{ $height })
status-rendered-from-export = een export
status-rendered-from-export-because = een export (voorvertoning: { $why })
status-rendered-colour = omgezet naar sRGB vanuit { $profile }
status-computing-ai-selection = Lightroom berekent de AI-selectie
status-rendering-to-measure = De foto wordt gerenderd om te meten
status-rendering-to-compare = De foto wordt gerenderd om te vergelijken
status-rendering-full-size = De foto wordt op volledige grootte gerenderd
status-crop-drawn = Uitsnede getekend op de afbeelding van ervoor: { $path }
catalog-searching = De catalogus wordt doorzocht…
catalog-going-back = Terug naar de foto’s van vóór de zoekopdracht…

## The chat: one line per thing the agent did (a full line of the chat, wraps)

step-applied = { $name } toegepast ({ $changes })
step-applied-unlisted = { $name } toegepast
step-changes-separator = { ", " }
step-not-applied = Niet toegepast: { $why }
step-not-measured = Niet gemeten: { $why }
step-profile-groups = De profielgroepen opgevraagd
step-profiles = Gezocht naar profielen die overeenkomen met “{ $query }”
step-searched-nothing = Catalogus doorzocht: niets gevonden
step-searched-shown =
    Catalogus doorzocht: { $n ->
        [one] { $n } foto
       *[other] { $n } foto’s
    }, getoond in verzameling “{ $collection }”
step-searched-not-shown =
    Catalogus doorzocht: { $n ->
        [one] { $n } foto
       *[other] { $n } foto’s
    }, niet getoond
step-searched = Catalogus doorzocht
step-returned = Teruggegaan naar wat Lightroom vóór de zoekopdracht toonde
step-described-search-off = Fotozoeken staat uit: geen beschrijving gelezen
step-described-needs-purchase = Fotozoeken wordt beschikbaar zodra er credits zijn gekocht: geen beschrijving gelezen
step-described-needs-plan = Fotozoeken hoort bij een abonnement: geen beschrijving gelezen
step-described-this = Beschrijving van deze foto uit Fotozoeken gelezen
step-described-photo = Beschrijving van foto { $id } uit Fotozoeken gelezen
step-not-described-this = Fotozoeken heeft nog geen beschrijving van deze foto
step-not-described-photo = Fotozoeken heeft nog geen beschrijving van foto { $id }
step-described = Beschrijving uit Fotozoeken gelezen
step-looked-up = “{ $query }” opgezocht in de Help van Lightroom
step-looked-up-nothing = “{ $query }” opgezocht in de Help van Lightroom: niets gevonden
step-compared = De foto vergeleken met het origineel, van vóór de eerste bewerking van Parvel
step-nothing-to-compare = Niets te vergelijken: er is geen bewerking van Parvel actief
step-looked-closer = Van dichterbij bekeken: { $view }
step-looked-closer-two = Van dichterbij bekeken: { $first } en { $second }
step-looked-closer-separator = { " en " }
step-level = Rechte lijnen gemeten: { $lines }
step-level-none = Rechte lijnen gemeten: geen gevonden
step-level-separator = { "; " }
step-level-colour =
    { $colour ->
        [red] rood
        [yellow] geel
        [cyan] cyaan
        [magenta] magenta
        [lime] limoengroen
        [orange] oranje
       *[white] wit
    }
step-level-is-level = { $colour } is waterpas
step-level-is-plumb = { $colour } staat loodrecht
step-level-falls = { $colour } loopt { $degrees }° af naar rechts
step-level-rises = { $colour } loopt { $degrees }° op naar rechts
step-level-leans-right = { $colour } helt { $degrees }° naar rechts over
step-level-leans-left = { $colour } helt { $degrees }° naar links over

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)

caption-with-your-message = Met uw bericht
caption-sent-with-search = Verstuurd met uw zoekopdracht
caption-after = Na “{ $name }”
caption-after-an-apply = Na een bewerking
caption-original = Vóór de eerste bewerking van Parvel
caption-now = Nu
caption-closer = “{ $label }” op { $zoom } %
caption-level = De gemeten rechte lijnen, elk met een gestreepte waterpas- of loodlijn ernaast
caption-after-undo = Na het ongedaan maken
caption-after-revert = Na het terugzetten
caption-photo-now = De foto nu

## The chat: notes (a full line of the chat, wraps)

note-undid = { $names } ongedaan gemaakt.
note-undid-name = “{ $name }”
note-names-separator = { ", " }
note-reverted = Alle stappen van Parvel teruggezet ({ $names }).
note-switched = Deze chat is overgezet naar { $photo }.
note-not-saving-disk-full = Uw schijf is vol, dus deze chat wordt niet bewaard. Bewerken gaat door; maak ruimte vrij om uw volgende chats te bewaren.
note-not-saving = Deze chat kan niet worden bewaard en is er de volgende keer dus niet meer. Bewerken gaat door.
note-undo-not-saved-disk-full = Uw schijf is vol, dus Parvel kan het ongedaan maken van deze bewerking niet bewaren en heeft haar niet uitgevoerd. Maak ruimte vrij en probeer het opnieuw.
note-undo-not-saved = Parvel kon het ongedaan maken van deze bewerking niet bewaren en heeft haar daarom niet uitgevoerd. Probeer het opnieuw.
note-journal-damaged = De geschiedenis voor ongedaan maken die Parvel voor deze foto bijhoudt, was beschadigd en is opnieuw ingesteld. De Historie van Lightroom bevat nog elke stap.
note-hand-edit = U hebt de foto na deze bewerking in Lightroom gewijzigd, dus de sterkte ervan kan hier niet meer worden aangepast.
note-render-stale = De voorvertoning van deze foto in Lightroom is verouderd, dus Parvel rendert de foto exact, wat elke keer een stap “Exporteren” aan de Historie toevoegt. Selecteer in Lightroom een andere foto en daarna deze weer om dit op te lossen.
note-preview-blank = De voorvertoning van deze foto in Lightroom is leeg, dus Parvel rendert de foto zelf, wat elke keer een stap “Exporteren” aan de Historie toevoegt. Kies in de module Bibliotheek Bibliotheek › Voorvertoningen › Voorvertoningen op standaardformaat samenstellen om de voorvertoning van Lightroom te herstellen.
note-low-disk-renders = Uw schijf “{ $drive }” is bijna vol ({ $free } vrij). Lightroom kan pas voorvertoningen van uw foto’s maken als er meer ruimte is: maak ruimte vrij.
note-low-disk = Uw schijf “{ $drive }” is bijna vol ({ $free } vrij). Lightroom heeft ruimte nodig om voorvertoningen van uw foto’s te maken: maak ruimte vrij voordat u gaat bewerken.
disk-size-megabytes = { $size } MB
disk-size-gigabytes = { $size } GB
note-analysis-kept =
    Lightroom heeft zijn analysegegevens voor { $what ->
        [upright] Upright
        [lens-profile] het lensprofiel
       *[both] Upright en het lensprofiel
    } op de foto bewaard (die kunnen buiten Lightroom niet worden verwijderd); de instelling staat weer uit en het beeld is ongewijzigd, gecontroleerd aan de hand van een render van ervoor.
note-ai-elsewhere = Bij het berekenen van dit masker heeft Lightroom ook andere AI-resultaten op de foto bijgewerkt: { $results }.
note-ai-elsewhere-separator = { "; " }
note-points-unmeasured =
    { $n ->
        [one] Uw gemarkeerde punt is niet verstuurd: het kon niet worden gemeten ({ $error }). Plaats het opnieuw op de nieuwste afbeelding.
       *[other] Uw { $n } gemarkeerde punten zijn niet verstuurd: ze konden niet worden gemeten ({ $error }). Plaats ze opnieuw op de nieuwste afbeelding.
    }
note-points-image-too-old =
    { $n ->
        [one] Uw gemarkeerde punt is niet verstuurd: de afbeelding waarop het is geplaatst, is te oud om te controleren of het nog naar hetzelfde wijst. Plaats het opnieuw op de nieuwste afbeelding.
       *[other] Uw { $n } gemarkeerde punten zijn niet verstuurd: de afbeelding waarop ze zijn geplaatst, is te oud om te controleren of ze nog naar dezelfde dingen wijzen. Plaats ze opnieuw op de nieuwste afbeelding.
    }
note-points-framing-changed =
    { $n ->
        [one] Uw gemarkeerde punt is niet verstuurd: de kadrering van de foto is veranderd sinds de afbeelding waarop het is geplaatst (een uitsnede, een transformatie of de stand). Plaats het opnieuw op de nieuwste afbeelding.
       *[other] Uw { $n } gemarkeerde punten zijn niet verstuurd: de kadrering van de foto is veranderd sinds de afbeelding waarop ze zijn geplaatst (een uitsnede, een transformatie of de stand). Plaats ze opnieuw op de nieuwste afbeelding.
    }

## The chat: how a turn ended without an answer (a full line of the chat, wraps)

ended-call-cap = Hier gestopt: één bericht mag maar een beperkt aantal stappen nemen. Stuur een nieuw bericht om verder te gaan.
ended-cancelled = Gestopt.
ended-refused = Daarmee kan Parvel niet helpen: { $explanation }
ended-refused-plain = Daarmee kan Parvel niet helpen.
ended-truncated = Het antwoord is afgebroken voordat het klaar was. Probeer het opnieuw, of vraag minder tegelijk.
ended-server-failed = Gestopt: er is iets misgegaan.
ended-failed = Gestopt: { $why }
ended-out-of-credits = Gestopt: uw credits zijn op.
ended-out-of-credits-buy = Gestopt: uw credits zijn op. Koop credits op { $url }
ended-paused-limit-buy = Gestopt: automatisch opwaarderen heeft de limiet van deze maand bereikt. Koop credits op { $url }
ended-card-declined-buy = Gestopt: uw kaart is geweigerd, dus er zijn geen credits toegevoegd. Koop credits op { $url }
ended-reload-pending = Gestopt: uw credits zijn onderweg; probeer het zo meteen opnieuw.
ended-out-of-credits-plan = Gestopt: uw credits zijn op. Kies een abonnement of upgrade op { $url }

### Errors, the account, credits and billing.

## Errors: a red row in the chat (with Try again where it helps), or the line under the header when Lightroom cannot be reached. Whole sentences; the row wraps

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)

## The footer credits’ tooltip

## Settings › Account: the account’s facts, label and value (labels about 14 characters)

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)

## Notes about signing in and out, above the message box until dismissed

## Money and credit packs (credits bought in packs, with auto-reload)

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)

## Photo search: the footer line’s tooltip

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)

## Settings › Photo search while off: the enable page

## Settings › Photo search while on

## Settings › Photo search: indexing with credits

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)

## Settings › General

## Settings › General › Updates: the two switches and the line under each

## Settings › Account

## Settings › Window: where the window sits

## The dock’s banners above the message box

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)

