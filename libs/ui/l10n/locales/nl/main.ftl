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
chat-page-open = Open { $page } in uw browser.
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

chat-welcome-hello = Hallo, ik ben Parvel. Vertel me hoe u wilt dat deze foto eruitziet, dan breng ik de wijzigingen aan in Lightroom terwijl u meekijkt.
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
viewer-zoom-4-tip = Vier punten per pixel, het meest ingezoomd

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
picker-guidance-add-short = { $count } Klik om toe te voegen of op een punt om het te wissen.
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
note-preview-blank = De voorvertoning van deze foto in Lightroom is leeg, dus Parvel rendert de foto zelf, wat elke keer een stap “Exporteren” aan de Historie toevoegt. Kies in de module Bibliotheek de opdracht Bibliotheek › Voorvertoningen › Voorvertoningen op standaardformaat samenstellen om de voorvertoning van Lightroom te herstellen.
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

error-ai-update-pending = Lightroom heeft geen bruikbare voorvertoning van deze foto, en bij een exacte render zou Lightroom eerst vragen de AI-bewerkingen van de foto bij te werken. Werk ze bij met de draaiende pijlen aan het eind van de gereedschapsstrook van Ontwikkelen, of selecteer in Lightroom een andere foto en daarna deze weer, en probeer het opnieuw.
error-unreachable = Parvel is nu niet bereikbaar. Controleer uw internetverbinding en probeer het opnieuw.
error-server-slow = Parvel heeft niet op tijd geantwoord. Controleer uw internetverbinding en probeer het opnieuw.
error-call-in-progress = Parvel is nog bezig met uw vorige verzoek. Probeer het over een minuut opnieuw.
error-unsupported-client = Deze versie van Parvel moet worden bijgewerkt.
error-out-of-credits = Uw credits zijn op. Kies een abonnement of upgrade op @WEB_DOMAIN@ en probeer het opnieuw.
error-not-signed-in = Deze computer is niet aangemeld. Meld u aan en probeer het opnieuw.
error-busy = Parvel heeft het nu druk. Probeer het over een minuut opnieuw.
error-sign-in-unchecked = Parvel kon uw aanmelding zojuist niet controleren. Probeer het over een minuut opnieuw.
error-cannot-take = Parvel kon dat verzoek niet aannemen. Begin een nieuwe chat, of vraag minder tegelijk.
error-server-failed = Er is iets misgegaan aan de kant van Parvel. Probeer het zo meteen opnieuw.
error-crashed = Er is iets misgegaan in Parvel. Probeer het opnieuw, of begin een nieuwe chat.
error-disk-full = Uw schijf is vol. Maak ruimte vrij en probeer het opnieuw.
error-low-disk = Uw schijf “{ $drive }” is bijna vol ({ $free } vrij). Lightroom kan pas voorvertoningen van uw foto’s maken als er meer ruimte is: maak ruimte vrij en probeer het opnieuw.
error-window-behind = Deze versie van Parvel is ouder dan de plug-in in Lightroom en moet worden bijgewerkt.
error-restart-lightroom = Start Lightroom opnieuw om het bijwerken van Parvel te voltooien.
error-no-bridge = Lightroom Classic is niet actief, of de Parvel-plug-in is niet ingeschakeld.
error-not-answering = De Parvel-plug-in in Lightroom reageert niet. Als Lightroom bezig is, wacht dan even; laad anders de plug-in opnieuw (Bestand › Zoekmodulebeheer).
error-no-target-photo = Er is geen foto geselecteerd in Lightroom. Selecteer er een en probeer het opnieuw.
error-could-not-read = Kan de foto niet lezen. Controleer of Lightroom Classic actief is, er een foto is geselecteerd en u in de module Ontwikkelen bent.
error-original-missing = Lightroom kan het originele bestand van deze foto niet vinden, dus Parvel kan de foto niet zien of bewerken. Staat het bestand op een schijf die niet is aangesloten, sluit die dan aan; of maak een slimme voorvertoning (Bibliotheek › Voorvertoningen › Slimme voorvertoningen samenstellen) om zonder het origineel te bewerken.
error-lightroom = Lightroom kon niet doen wat werd gevraagd: { $detail }
error-other = Er is iets misgegaan: { $detail }
error-stale-image = De afbeelding van deze foto in Lightroom is verouderd, en Parvel kon de foto niet exact renderen. Selecteer in Lightroom een andere foto en daarna deze weer, en probeer het opnieuw.
error-stale-image-ai = De afbeelding van deze foto in Lightroom is verouderd, en bij een exacte render zou Lightroom eerst vragen de AI-bewerkingen van de foto bij te werken. Selecteer in Lightroom een andere foto en daarna deze weer, en probeer het opnieuw. Als u de AI-bewerkingen bijwerkt (de draaiende pijlen aan het eind van de gereedschapsstrook van Ontwikkelen), kan Parvel de foto ook exact renderen.
error-other-photo = Lightroom heeft een andere catalogus geopend, dus de foto van deze chat is daar niet. Selecteer een foto om verder te gaan.
error-updating-itself = Parvel werkt zichzelf bij en opent zo meteen opnieuw.
error-needs-update = Deze versie van Parvel moet worden bijgewerkt. Downloaden opent @WEB_DOMAIN@, waar u de nieuwste versie kunt krijgen.
error-signed-out-by-server = De server van Parvel heeft deze computer afgemeld.
error-snapshot-failed = Kan geen afbeelding van de foto krijgen om punten op te markeren. { $error }
error-strength-failed = Kan de sterkte niet wijzigen: { $error }
error-undo-failed = Kan niet ongedaan maken: { $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)

state-waiting = Wachten op Parvel… { $seconds } s
state-opening = De foto wordt geopend…
state-restoring = De foto wordt hersteld…
state-rendering = De foto wordt uit Lightroom gehaald…
state-stopping = Stoppen…
state-starting = Starten…
state-thinking = Nadenken…
state-writing = Schrijven…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own

state-server-tag-dev-host = Ontw. · { $host }
state-server-tag-dev = Ontw.
state-server-tag-dev-tip = Ontwikkelversie: instellingen in “{ $folder }”, server { $server }
state-server-tag-other-tip = Server { $server }, niet de eigen server van deze versie ({ $default })

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)

credits-footer-dollars = { $dollars } in dit venster
credits-footer-spent = { $spent } credits in dit venster
credits-footer-used = { $spent } credits gebruikt
credits-footer-spent-left = { $spent } credits in dit venster · { $left } over
credits-footer-left = { $left } credits over
credits-footer-balance = Saldo: { $left }

## The footer credits’ tooltip

credits-tip-auto-reload = Automatisch opwaarderen: { $auto_reload }.
credits-tip-plan-until = Abonnement { $plan }. De credits van deze maand gelden tot en met { $day }.
credits-tip-plan = Abonnement { $plan }.
credits-tip-no-plan-until = Nog geen abonnement: kies er een op { $site }. De credits van deze maand gelden tot en met { $day }.
credits-tip-no-plan = Nog geen abonnement: kies er een op { $site }.

## Settings › Account: the account’s facts, label and value (labels about 14 characters)

account-row-signed-in = Aangemeld
account-row-email = E-mail
account-row-device = Apparaat
account-row-plan = Abonnement
account-row-credits = Tegoed
account-row-auto-reload = Opwaarderen
account-row-month-ends = Einde maand
account-row-version = Versie
account-shared-token = met een gedeeld token (geen account)
account-plan-none = Nog geen
account-credits-left = { $credits } over

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)

account-signed-in-just-now = zojuist
account-signed-in-minutes =
    { $n ->
        [one] { $n } minuut geleden
       *[other] { $n } minuten geleden
    }
account-signed-in-hours =
    { $n ->
        [one] { $n } uur geleden
       *[other] { $n } uur geleden
    }
account-signed-in-days =
    { $n ->
        [one] { $n } dag geleden
       *[other] { $n } dagen geleden
    }
account-signed-in-on = op { $day }

## Notes about signing in and out, above the message box until dismissed

account-signed-in = Aangemeld.
account-signed-in-as = Aangemeld als { $email }.
account-signed-in-warning = Aangemeld. { $warning }
account-signed-in-as-warning = Aangemeld als { $email }. { $warning }
account-not-saved = De aanmelding kon niet worden bewaard ({ $error }); ze geldt tot Parvel wordt gesloten.
account-nowhere-to-save = De aanmelding kon niet worden bewaard (Parvel heeft hier geen map voor instellingen); ze geldt tot Parvel wordt gesloten.
account-server-refuses = De server van Parvel ({ $server }) accepteert de aanmelding via { $web } niet.
account-not-removed = De aanmelding kon niet worden verwijderd uit { $error }.
account-sign-in-unreachable = @WEB_DOMAIN@ was niet bereikbaar ({ $why }).
account-sign-in-expired = De aanmeldcode is verlopen voordat ze werd goedgekeurd. Meld u opnieuw aan voor een nieuwe code.
account-sign-in-denied = De aanmelding is niet goedgekeurd.
account-sign-in-invalid = De aanmeldcode is niet geaccepteerd. Meld u opnieuw aan voor een nieuwe code.
account-sign-in-too-many =
    Er zijn vanaf dit adres te veel aanmeldcodes aangevraagd; probeer het over { $minutes ->
        [one] { $minutes } minuut
       *[other] { $minutes } minuten
    } opnieuw.
account-sign-in-too-many-later = Er zijn vanaf dit adres te veel aanmeldcodes aangevraagd; probeer het later opnieuw.
account-sign-in-failed = Het aanmelden is mislukt: { $why }.
account-sign-in-cancelled = Het aanmelden is geannuleerd.
account-site-unreachable = de website was niet bereikbaar
account-not-revoked = De aanmelding is niet ingetrokken op @WEB_DOMAIN@ ({ $why }): ze blijft werken totdat u deze computer afmeldt op { $page }.
account-signed-out-problems = Hier afgemeld. { $problems }

## Money and credit packs (credits bought in packs, with auto-reload)

billing-money-cents = { $dollars }
billing-auto-reload-on = Aan: { $reload } onder { $threshold } credits, { $reloaded } van { $limit } deze maand
billing-auto-reload-paused = Gepauzeerd bij de limiet van { $limit } voor deze maand
billing-auto-reload-declined = Kaart geweigerd
billing-auto-reload-off = Uit

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words

billing-out-of-credits = Uw credits zijn op.
billing-limit-reached-amount = Automatisch opwaarderen heeft de limiet van { $limit } voor deze maand bereikt.
billing-limit-reached = Automatisch opwaarderen heeft de limiet voor deze maand bereikt.
billing-card-declined = Uw kaart is geweigerd, dus er zijn geen credits toegevoegd.
billing-reload-pending = Uw credits zijn onderweg; probeer het zo meteen opnieuw.
billing-buy-then-try = { $sentence } Credits kopen opent { $site }; probeer het daarna opnieuw.
billing-buy = { $sentence } Credits kopen opent { $site }.
billing-plans-chat =
    { $plan ->
        [none] Uw credits zijn op. Credits verkrijgen opent { $site }, waar u een abonnement kunt kiezen. Probeer het daarna opnieuw.
        [plan] U hebt de credits van deze maand verbruikt. Credits verkrijgen opent { $site }, waar u nu kunt upgraden voor meer credits. Probeer het daarna opnieuw.
       *[unknown] Uw credits zijn op. Credits verkrijgen opent { $site }, waar u een abonnement kunt kiezen of kunt upgraden. Probeer het daarna opnieuw.
    }
billing-plans-note =
    { $plan ->
        [none] Uw credits zijn op. Credits verkrijgen opent { $site }, waar u een abonnement kunt kiezen.
        [plan] U hebt de credits van deze maand verbruikt. Credits verkrijgen opent { $site }, waar u nu kunt upgraden voor meer credits.
       *[unknown] Uw credits zijn op. Credits verkrijgen opent { $site }, waar u een abonnement kunt kiezen of kunt upgraden.
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)

billing-row-price = Prijs
billing-row-catalog = Deze catalogus
billing-row-credits = Uw credits
billing-per-thousand = Ongeveer { $credits ->
        [one] { $credits } credit
       *[other] { $credits } credits
    } per { $photos } foto’s (ongeveer { $price }).
billing-catalog-not-counted = Niet geteld: Lightroom Classic is niet geopend.
billing-catalog-counting = De foto’s worden geteld…
billing-catalog-none = Nog geen foto’s.
billing-catalog-all-free =
    { $photos ->
        [one] { $photos } foto, helemaal binnen de gratis index.
       *[other] { $photos } foto’s, allemaal binnen de gratis index.
    }
billing-catalog-photos =
    { $photos ->
        [one] { $photos } foto.
       *[other] { $photos } foto’s.
    }
billing-catalog-beyond =
    { $photos ->
        [one] { $photos } foto, waarvan { $paid } buiten de gratis index: ongeveer { $credits ->
            [one] { $credits } credit
           *[other] { $credits } credits
        } (ongeveer { $price }).
       *[other] { $photos } foto’s, waarvan { $paid } buiten de gratis index: ongeveer { $credits ->
            [one] { $credits } credit
           *[other] { $credits } credits
        } (ongeveer { $price }).
    }
billing-catalog-cost =
    { $photos ->
        [one] { $photos } foto: ongeveer { $credits ->
            [one] { $credits } credit
           *[other] { $credits } credits
        } (ongeveer { $price }).
       *[other] { $photos } foto’s: ongeveer { $credits ->
            [one] { $credits } credit
           *[other] { $credits } credits
        } (ongeveer { $price }).
    }
billing-credits-enough = { $have ->
        [one] { $have } credit
       *[other] { $have } credits
    }, genoeg voor deze catalogus.
billing-credits-reloads =
    { $reloads ->
        [one] { $have ->
            [one] { $have } credit
           *[other] { $have } credits
        }. Met automatisch opwaarderen ongeveer { $reloads } opwaardering van { $reload }.
       *[other] { $have ->
            [one] { $have } credit
           *[other] { $have } credits
        }. Met automatisch opwaarderen ongeveer { $reloads } opwaarderingen van { $reload }.
    }
billing-credits-pauses-limit =
    { $needed ->
        [one] { $have ->
            [one] { $have } credit
           *[other] { $have } credits
        }. Deze catalogus heeft ongeveer { $needed } opwaardering nodig; de limiet is { $limit } per maand, dus het indexeren pauzeert bij ongeveer { $photos } foto’s totdat u automatisch opwaarderen hervat.
       *[other] { $have ->
            [one] { $have } credit
           *[other] { $have } credits
        }. Deze catalogus heeft ongeveer { $needed } opwaarderingen nodig; de limiet is { $limit } per maand, dus het indexeren pauzeert bij ongeveer { $photos } foto’s totdat u automatisch opwaarderen hervat.
    }
billing-credits-pauses-left =
    { $needed ->
        [one] { $have ->
            [one] { $have } credit
           *[other] { $have } credits
        }. Deze catalogus heeft ongeveer { $needed } opwaardering nodig; deze maand kunnen er nog { $left }, dus het indexeren pauzeert bij ongeveer { $photos } foto’s totdat u automatisch opwaarderen hervat.
       *[other] { $have ->
            [one] { $have } credit
           *[other] { $have } credits
        }. Deze catalogus heeft ongeveer { $needed } opwaarderingen nodig; deze maand kunnen er nog { $left }, dus het indexeren pauzeert bij ongeveer { $photos } foto’s totdat u automatisch opwaarderen hervat.
    }
billing-credits-keeps = { $have ->
        [one] { $have } credit
       *[other] { $have } credits
    }. Het indexeren houdt { $keep ->
        [one] { $keep } credit
       *[other] { $keep } credits
    } achter voor bewerken, dus het gaat verder zodra u meer credits koopt.
billing-credits-covers = { $have ->
        [one] { $have } credit
       *[other] { $have } credits
    }, genoeg voor ongeveer { $photos } foto’s. Daarna pauzeert het indexeren en houdt het { $keep ->
        [one] { $keep } credit
       *[other] { $keep } credits
    } achter voor bewerken, totdat u meer credits koopt.
billing-start-indexing = Indexeren starten
billing-start-indexing-price = Indexeren starten, ongeveer { $price }

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)

search-time-under-minute = minder dan een minuut
search-time-minutes =
    { $n ->
        [one] ongeveer { $n } minuut
       *[other] ongeveer { $n } minuten
    }
search-time-hours =
    { $n ->
        [one] ongeveer { $n } uur
       *[other] ongeveer { $n } uur
    }
search-time-days =
    { $n ->
        [one] ongeveer { $n } dag
       *[other] ongeveer { $n } dagen
    }

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)

search-sentence-off = Fotozoeken staat uit.
search-sentence-not-signed-in = Het indexeren wacht tot deze computer is aangemeld.
search-sentence-no-catalog = Wachten op Lightroom Classic.
search-sentence-updating = De index wordt bijgewerkt na een update van Parvel. Dit duurt eenmalig ongeveer een minuut.
search-sentence-crashed = Het indexeren is gestopt door een interne fout. Het start over een minuut opnieuw.
search-sentence-crashed-stopped = Het indexeren is gestopt door een interne fout. Het start opnieuw wanneer Parvel weer wordt geopend.
search-sentence-scanning = Uw catalogus wordt gelezen. Daarna begint het indexeren.
search-sentence-indexing = Bezig met indexeren op de achtergrond.
search-sentence-up-to-date = Bijgewerkt.
search-sentence-needs-plan = Gepauzeerd: Fotozoeken hoort bij een abonnement.
search-sentence-needs-purchase = Gepauzeerd: Fotozoeken wordt beschikbaar zodra u credits hebt gekocht.
search-sentence-paused-battery = Gepauzeerd zolang de computer op de accu werkt.
search-sentence-paused-agent-turn = Gepauzeerd terwijl Parvel aan het werk is.
search-sentence-paused-point-picker = Gepauzeerd terwijl u punten markeert.
search-sentence-paused-lightroom-busy = Gepauzeerd terwijl Lightroom met eigen werk bezig is; om de paar minuten wordt opnieuw gekeken.
search-sentence-paused-lightroom-closed = Gepauzeerd tot Lightroom Classic geopend is.
search-sentence-paused-by-you = Door u gepauzeerd.
search-sentence-paused-server = Even gepauzeerd: Parvel heeft het druk.
search-sentence-paused-low-disk = Gepauzeerd zolang de schijf bijna vol is.
search-sentence-paused-lightroom-memory = Gepauzeerd zolang Lightroom veel geheugen gebruikt (een herstart van Lightroom maakt het vrij).
search-sentence-paused-window-closed = Gepauzeerd zolang dit venster gesloten is.
search-sentence-free-index-used = Uw gratis index is opgebruikt.
search-sentence-free-index-other-catalog = Uw gratis index wordt gebruikt voor een andere catalogus.
search-sentence-no-credits = Gepauzeerd: uw credits zijn op.
search-sentence-disk-full = Gestopt: uw schijf is vol. Maak ruimte vrij; het indexeren gaat vanzelf verder.
search-sentence-rebuilding = De foto-index was beschadigd en wordt opnieuw opgebouwd uit de kopie van Parvel.
search-sentence-credits-kept =
    { $n ->
        [one] Gepauzeerd: het indexeren houdt { $n } credit achter voor bewerken.
       *[other] Gepauzeerd: het indexeren houdt { $n } credits achter voor bewerken.
    }

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)

search-waiting =
    { $n ->
        [one] { $n } foto is niet geïndexeerd; indexeren kost ongeveer { $credits ->
            [one] { $credits } credit
           *[other] { $credits } credits
        }.
       *[other] { $n } foto’s zijn niet geïndexeerd; indexeren kost ongeveer { $credits ->
            [one] { $credits } credit
           *[other] { $credits } credits
        }.
    }

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)

search-free-not-started-limit =
    { $n ->
        [one] Niet gestart (tot { $n } foto)
       *[other] Niet gestart (tot { $n } foto’s)
    }
search-free-not-started = Niet gestart
search-free-used-of =
    { $n ->
        [one] { $used } van { $n } foto gebruikt
       *[other] { $used } van { $n } foto’s gebruikt
    }
search-free-this-catalog = In gebruik voor deze catalogus
search-free-used = Opgebruikt
search-free-other-catalog = In gebruik voor een andere catalogus
search-free-none = Geen bij dit account

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)

search-footer-crashed = Fotozoeken gestopt door een fout
search-footer-crashed-short = Zoeken gestopt
search-footer-sign-in = Fotozoeken: meld u aan om te indexeren
search-footer-sign-in-short = Eerst aanmelden
search-footer-restart = Fotozoeken: start Lightroom opnieuw
search-footer-restart-short = Herstart Lightroom
search-footer-waiting-lightroom = Fotozoeken: wachten op Lightroom
search-footer-waiting-lightroom-short = Wacht op Lightroom
search-footer-updating = Fotozoeken: index bijwerken…
search-footer-updating-short = Index bijwerken…
search-footer-scanning = Catalogus lezen { $seen } van { $total }
search-footer-scanning-percent = Catalogus lezen { $percent }
search-footer-scanning-short = Lezen { $percent }
search-footer-scanning-shortest = { $percent }
search-footer-indexing = Foto’s indexeren { $indexed } van { $total }
search-footer-indexing-short = Indexeren { $indexed } van { $total }
search-footer-indexing-percent = Indexeren { $percent }
search-footer-indexing-shortest = { $percent }
search-footer-waiting =
    { $n ->
        [one] Wachten op { $n } beschrijving
       *[other] Wachten op { $n } beschrijvingen
    }
search-footer-waiting-short = Wacht op { $n }
search-footer-failed =
    { $n ->
        [one] { $n } foto kon niet worden geïndexeerd
       *[other] { $n } foto’s konden niet worden geïndexeerd
    }
search-footer-failed-short = { $n } niet geïndexeerd
search-footer-paused = Indexeren gepauzeerd: { $reason }
search-footer-paused-short = Gepauzeerd: { $reason }
search-footer-paused-shortest = Gepauzeerd
search-footer-free-used =
    { $n ->
        [one] Gratis index op: { $n } foto wacht
       *[other] Gratis index op: { $n } foto’s wachten
    }
search-footer-free-used-short = Gratis index op
search-footer-free-other-catalog = Gratis index in gebruik voor andere catalogus
search-footer-free-other-catalog-short = Gratis index bezet
search-footer-credits-low = Indexeren gepauzeerd: weinig credits
search-footer-credits-low-short = Weinig credits
search-footer-out-of-credits = Indexeren gepauzeerd: credits op
search-footer-out-of-credits-short = Credits op
search-footer-disk-full = Indexeren gestopt: de schijf is vol
search-footer-disk-full-short = Schijf vol
search-footer-rebuilding = Foto-index wordt opnieuw opgebouwd
search-footer-rebuilding-short = Opbouwen

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)

search-pause-short-battery = op accu
search-pause-short-agent-turn = Parvel is bezig
search-pause-short-point-picker = punten markeren
search-pause-short-lightroom-busy = Lightroom is bezig
search-pause-short-lightroom-closed = Lightroom gesloten
search-pause-short-by-you = door u
search-pause-short-server = Parvel is druk bezet
search-pause-short-low-disk = schijf bijna vol
search-pause-short-lightroom-memory = herstart Lightroom
search-pause-short-window-closed = venster gesloten
search-pause-short-needs-plan = hoort bij abonnement
search-pause-short-needs-purchase = credits kopen

## Photo search: the footer line’s tooltip

search-footer-tip = Fotozoeken: wat het indexeren doet, en de instellingen
search-footer-tip-words = Fotozoeken: { $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)

search-list-off = Uit
search-list-on = Aan
search-list-crashed = Gestopt door een fout
search-list-needs-credits = Credits nodig
search-list-needs-plan = Abonnement nodig
search-list-paused = Gepauzeerd
search-list-waits-sign-in = Wacht op aanmelding
search-list-restart = Herstart Lightroom
search-list-waits-lightroom = Wacht op Lightroom
search-list-updating = Index bijwerken
search-list-reading = Catalogus lezen
search-list-up-to-date = Bijgewerkt
search-list-indexed = { $percent } geïndexeerd
search-list-up-to-date-failed = Bijgewerkt, { $n } mislukt
search-list-paused-battery = Gepauzeerd op accu
search-list-paused-low-disk = Pauze: schijf bijna vol
search-list-free-used = Gratis index op
search-list-free-in-use = Gratis index bezet
search-list-credits-low = Weinig credits
search-list-out-of-credits = Credits op
search-list-disk-full = Schijf vol
search-list-rebuilding = Index opbouwen

## Settings › Photo search while off: the enable page

search-enable-sentence = Vraag in de chat naar elke foto in uw catalogus op basis van wat erop staat, zoals “foto’s van grijze katten”. Daarvoor indexeert Parvel eerst de catalogus.
search-enable-sent = Wat wordt verstuurd
search-enable-sent-words = Een kleine voorvertoning van elke foto in deze catalogus.
search-enable-goes = Waar het heen gaat
search-enable-goes-words = Naar de server van Parvel en daarna naar de AI-aanbieder, die de voorvertoning verwijdert zodra die is beschreven.
search-enable-kept = Wat wordt bewaard
search-enable-kept-words = Beschrijvingen op onze server zolang u een account hebt (elke voorvertoning wordt daar verwijderd zodra die is beschreven); de index op deze computer.
search-enable-included = Inbegrepen
search-enable-included-words = Indexeren van maximaal 100.000 foto’s, eenmalig per account.
search-enable-runs = Wanneer het werkt
search-enable-runs-words = Op de achtergrond, zolang Lightroom Classic en dit venster geopend zijn.
search-needs-plan-line = Fotozoeken hoort bij een abonnement.
search-needs-purchase-line = Fotozoeken wordt beschikbaar zodra u credits hebt gekocht.
search-turn-on = Inschakelen
search-turn-on-tip = Schakelt Fotozoeken in en begint deze catalogus te indexeren
search-start-indexing = Indexeren starten
search-start-indexing-waits-tip = Wacht tot de foto’s van deze catalogus in Lightroom Classic zijn geteld
search-start-indexing-tip = Schakelt Fotozoeken in en begint deze catalogus te indexeren; foto’s buiten de gratis index gebruiken uw credits
search-subscribe = Abonneren
search-subscribe-tip = Opent de abonnementen op @WEB_DOMAIN@: Fotozoeken hoort bij elk abonnement, Basic en Pro
search-buy-credits = Credits kopen
search-buy-credits-tip = Opent uw account op @WEB_DOMAIN@, waar u credits koopt

## Settings › Photo search while on

search-switch = Fotozoeken
search-switch-caption = Vraag in de chat naar elke foto op basis van wat erop staat.
search-switch-tip = Uit stopt het indexeren en zoeken; de index blijft bewaard voor als u het weer inschakelt
search-this-catalog = Deze catalogus
search-rendering-previews = Voorvertoningen renderen: Lightroom maakt voorvertoningen voor foto’s die er geen hebben (het trage deel).
search-runs-while = Het indexeren loopt zolang dit venster en Lightroom Classic geopend zijn; het venster mag ingeklapt zijn.
search-resume = Hervatten
search-resume-tip = Indexeren hervatten
search-pause = Pauzeren
search-pause-tip = Indexeren pauzeren
search-row-catalog = Catalogus
search-row-to-send = Te versturen
search-row-being-described = Wordt beschreven
search-row-time-left = Resterende tijd
search-catalog-photos =
    { $n ->
        [one] { $n } foto
       *[other] { $n } foto’s
    }
search-catalog-photos-videos =
    { $n ->
        [one] { $n } foto ({ $videos ->
            [one] { $videos } video
           *[other] { $videos } video’s
        } weggelaten)
       *[other] { $n } foto’s ({ $videos ->
            [one] { $videos } video
           *[other] { $videos } video’s
        } weggelaten)
    }
search-progress-reading = Catalogus lezen: { $seen } van { $total }
search-progress-indexed =
    { $total ->
        [one] { $indexed } van { $total } foto geïndexeerd
       *[other] { $indexed } van { $total } foto’s geïndexeerd
    }
search-failed =
    { $n ->
        [one] { $n } foto kon niet worden geïndexeerd
       *[other] { $n } foto’s konden niet worden geïndexeerd
    }
search-failed-caption =
    { $n ->
        [one] Lightroom gaf geen voorvertoning, of Parvel kon de foto niet beschrijven. Over een week wordt het opnieuw geprobeerd.
       *[other] Lightroom gaf geen voorvertoning, of Parvel kon de foto’s niet beschrijven. Over een week worden ze opnieuw geprobeerd.
    }
search-retry = Nu opnieuw
search-retry-tip = Hun voorvertoningen nu opnieuw maken en versturen
search-indexing = Indexeren
search-speed = Snelheid
search-speed-gentle = Rustig
search-speed-normal = Normaal
search-speed-fast = Snel
search-speed-gentle-caption = Indexeert langzaam en laat Lightroom en deze computer bijna al hun tijd.
search-speed-normal-caption = Indexeert in een gelijkmatig tempo terwijl u werkt.
search-speed-fast-caption = Indexeert zo snel als Lightroom voorvertoningen maakt; Lightroom kan intussen trager aanvoelen.
search-pause-on-battery = Pauzeren op accustroom
search-pause-on-battery-caption = Het indexeren wacht zolang deze computer op de accu werkt.
search-lapsed = Fotozoeken vereist nu een abonnement. De tot nu toe geïndexeerde foto’s blijven op deze computer bewaard; indexeren en zoeken gaan verder zodra u een abonnement neemt.
search-lapsed-packs = Fotozoeken vereist nu credits. De tot nu toe geïndexeerde foto’s blijven op deze computer bewaard; indexeren en zoeken gaan verder zodra u credits koopt.

## Settings › Photo search: indexing with credits

search-credits = Indexeren met credits
search-get-credits = Credits verkrijgen
search-get-credits-tip = Opent uw account op @WEB_DOMAIN@, waar u een abonnement kunt kiezen of kunt upgraden
search-credits-caption-packs =
    Foto’s die de gratis index niet dekt, worden geïndexeerd met uw credits, ongeveer { $credits ->
        [one] { $credits } credit
       *[other] { $credits } credits
    } per { $thousand } foto’s (ongeveer { $price }). Het indexeren houdt { $kept ->
        [one] { $kept } credit
       *[other] { $kept } credits
    } achter voor bewerken.
search-keep-indexing-priced = Doorgaan met indexeren met credits, ongeveer { $price }
search-keep-indexing-priced-tip = Indexeert met uw credits de foto’s die de gratis index niet dekt
search-stop-indexing-credits = Stoppen met indexeren met credits
search-stop-indexing-credits-tip = Foto’s die de gratis index niet dekt, wachten tot u weer begint met indexeren met credits
search-keep-indexing = Doorgaan met indexeren met credits
search-keep-indexing-caption =
    Foto’s die de gratis index niet dekt, worden geïndexeerd met uw credits, ongeveer { $credits ->
        [one] { $credits } credit
       *[other] { $credits } credits
    } per { $thousand } foto’s.
search-cents = { $dollars }

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer

settings-back = Terug
settings-back-tip = Terug naar alle instellingen (Esc)
settings-close = Sluiten
settings-close-tip-esc = De instellingen sluiten (Esc)
settings-close-tip = De instellingen sluiten
settings-page-list = Instellingen
settings-page-general = Algemeen
settings-page-window = Venster
settings-page-search = Fotozoeken
settings-page-account = Uw account
settings-footer-version = Parvel versie { $version }
settings-footer-quit = Parvel afsluiten
settings-footer-quit-tip = Bestand › Zoekmodule-extra’s › { $item } in Lightroom opent Parvel weer

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)

settings-list-general-with-lightroom = Opent met Lightroom Classic
settings-list-general-by-hand = Opent via Zoekmodule-extra’s
settings-list-window-overlay =
    { $side ->
        [left] Over de deelvensters, links
       *[right] Over de deelvensters, rechts
    }
settings-list-window-sidecar =
    { $side ->
        [left] Naast Lightroom, links
       *[right] Naast Lightroom, rechts
    }
settings-list-window-free = Een vrij venster
settings-list-account-credits = { $credits } credits over
settings-list-account-signed-in = Aangemeld
settings-list-account-signing-in = Aanmelden…
settings-list-account-checking = Controleren…
settings-list-account-unreachable = Parvel niet bereikbaar
settings-list-account-open = Geen aanmelding nodig
settings-list-account-signed-out = Niet aangemeld

## Settings › General

settings-general-starting = Starten
settings-general-open-with-lightroom = Openen met Lightroom Classic
settings-general-open-with-lightroom-caption = Wacht als tab aan de rand van Lightroom totdat u erop klikt.
settings-general-open-with-lightroom-tip = Aan: de plug-in opent Parvel bij de volgende start van Lightroom als tab aan de rand van Lightroom. Uit: alleen Bestand › Zoekmodule-extra’s › { $item } in Lightroom opent Parvel.
settings-general-open-with-lightroom-tip-dev = Aan: de ontwikkelplug-in opent de ontwikkelapp bij de volgende start van Lightroom als tab aan de rand van Lightroom. Uit: alleen Bestand › Zoekmodule-extra’s › { $item } in Lightroom opent de app.
settings-general-updates = Bijwerken
settings-general-privacy = Privacy en gegevens
settings-general-send-reports = Foutrapporten versturen
settings-general-send-reports-caption = Alleen wat er misging en de versie, nooit uw foto’s of chats.

## Settings › General › Updates: the two switches and the line under each

updater-check = Op nieuwe versies controleren
updater-install = Updates automatisch installeren
updater-switch-failed = Dat kon niet worden bewaard. Probeer het opnieuw.
updater-install-development = Alleen in de geïnstalleerde Parvel.
updater-env-off = Hier uitgeschakeld door ZIV_TANDEL_UPDATE_CHECK.
updater-install-no-updater = Deze kopie heeft geen updater: nieuwe versies worden hier aangeboden om te downloaden.
updater-install-check-off = Vereist “Op nieuwe versies controleren”.
updater-install-offered = Nieuwe versies worden hier aangeboden om te downloaden.
updater-install-fallback = Hier aangeboden om te downloaden totdat de updater weer werkt.
updater-install-os-too-old = De nieuwste versie vereist een nieuwer systeem dan dat van deze computer.
updater-install-silent = Nieuwe versies worden vanzelf geïnstalleerd terwijl het venster gesloten is.
updater-check-development-on = Aan voor deze ontwikkelversie (ZIV_TANDEL_UPDATE_CHECK=on).
updater-check-development = Een ontwikkelversie: deze werkt zichzelf niet bij.
updater-check-env-on = Hier ingeschakeld door ZIV_TANDEL_UPDATE_CHECK.
updater-check-on = Parvel zoekt naar nieuwe versies op @WEB_DOMAIN@.
updater-check-off = Parvel zoekt niet naar nieuwe versies.

## Settings › Account

settings-account-signed-out = Niet aangemeld
settings-account-sign-in-to-start = Meld u aan om te beginnen met bewerken.
settings-account-sign-in = Aanmelden
settings-account-sign-in-tip = Opent @WEB_DOMAIN@ in uw browser met een code om goed te keuren
settings-account-sign-up = Registreren
settings-account-sign-up-tip = Opent de registratiepagina van @WEB_DOMAIN@ in uw browser
settings-account-both-open = Beide openen @WEB_DOMAIN@ in uw browser.
settings-account-signing-in = Aanmelden…
settings-account-check-code = Controleer of uw browser { $code } toont en keur de aanmelding daar goed.
settings-account-asking-code = Aanmeldcode aanvragen bij @WEB_DOMAIN@…
settings-account-cancel = Annuleren
settings-account-checking = Aanmelding controleren…
settings-account-unreachable = Parvel is nu niet bereikbaar
settings-account-unreachable-retry = Over een paar seconden opnieuw proberen…
settings-account-open = Geen aanmelding nodig
settings-account-open-caption = Deze server laat deze computer toe zonder account.
settings-account-signed-in = Aangemeld
settings-account-device-since = { $device }, { $when } aangemeld
settings-account-since = Aangemeld { $when }
settings-account-credits = Tegoed
settings-account-credits-left = { $credits } credits over
settings-account-buy-credits = Credits kopen
settings-account-buy-credits-tip = Uw account op @WEB_DOMAIN@: credits kopen, automatisch opwaarderen instellen en uw facturen bekijken
settings-account-get-credits = Credits verkrijgen
settings-account-get-credits-tip = Uw account op @WEB_DOMAIN@, om een abonnement te kiezen of te upgraden
settings-account-account = Uw account
settings-account-account-tip = Uw account op @WEB_DOMAIN@: abonnement, credits en facturering
settings-account-devices = Apparaten
settings-account-devices-tip = De computers die bij uw account zijn aangemeld, op @WEB_DOMAIN@
settings-account-sign-out-caption = Afmelden verwijdert deze computer uit uw account.
settings-account-sign-out = Afmelden

## Settings › Window: where the window sits

settings-window-where = Waar het venster staat
settings-window-tile-sidecar = Ernaast
settings-window-tile-overlay = Op deelvensters
settings-window-tile-free = Vrij
settings-window-tile-sidecar-tip = Naast het venster van Lightroom, even hoog als de deelvensters
settings-window-tile-overlay-tip = In het venster van Lightroom, over de kolom met deelvensters aan die kant
settings-window-tile-free-tip = Een venster dat u zelf plaatst
settings-window-caption = { $meaning } { $then }
settings-window-means-sidecar =
    { $side ->
        [left] Naast het venster van Lightroom, aan de linkerkant, zodat Lightroom al zijn ruimte houdt.
       *[right] Naast het venster van Lightroom, aan de rechterkant, zodat Lightroom al zijn ruimte houdt.
    }
settings-window-means-overlay =
    { $side ->
        [left] Bedekt de linkerkolom met deelvensters van Lightroom.
       *[right] Bedekt de rechterkolom met deelvensters van Lightroom.
    }
settings-window-means-free = Een eigen venster dat u overal heen kunt verplaatsen.
settings-window-other-side =
    { $side ->
        [left] Naast het venster van Lightroom, aan de linkerkant: rechts is geen ruimte. Sleep de buitenrand om de breedte te wijzigen.
       *[right] Naast het venster van Lightroom, aan de rechterkant: links is geen ruimte. Sleep de buitenrand om de breedte te wijzigen.
    }
settings-window-drag = Sleep de buitenrand om de breedte te wijzigen.
settings-window-click-collapses = Klik in Lightroom en het venster klapt in tot een tab.
settings-window-covers-for-now = Voorlopig bedekt het de deelvensters van Lightroom: Lightroom staat op volledig scherm, of er is geen ruimte ernaast.
settings-window-over-full-screen = Over de deelvensters van Lightroom zolang Lightroom op volledig scherm staat.
settings-window-close-becomes-tab = Sluit het terwijl Lightroom geopend is, en het wordt een tab aan de rand van Lightroom.
settings-window-free-for-now = Voorlopig een vrij venster.
settings-window-tab-needs-permission = Om een tab aan de rand van Lightroom te worden, is de toestemming voor Toegankelijkheid nodig.
settings-window-needs-permission = Daarvoor is de toestemming voor Toegankelijkheid nodig; tot dan is het een vrij venster.
settings-window-waiting = Lightroom Classic is niet geopend: het venster koppelt zich zodra Lightroom opent.
settings-window-hidden = Niet zichtbaar zolang het venster van Lightroom dat ook niet is.
settings-window-side = Kant
settings-window-side-caption = Aan welke kant van het venster van Lightroom het staat, en waar de tab wacht.
settings-window-side-left = Links
settings-window-side-right = Rechts
settings-window-height = Hoogte
settings-window-height-free = Een vrij venster behoudt de grootte die u het geeft.
settings-window-height-custom = Uw eigen boven- en onderrand.
settings-window-height-panels = Even hoog als de kolom met deelvensters van Lightroom.
settings-window-height-custom-waits = Uw eigen boven- en onderrand, in te stellen terwijl Parvel bij Lightroom Classic staat.
settings-window-height-panels-waits = Even hoog als de kolom met deelvensters van Lightroom. Aangepast stelt u in terwijl Parvel bij Lightroom Classic staat.
settings-window-height-choice-panels = Lightroom-deelvensters
settings-window-height-choice-panels-short = Deelvensters
settings-window-height-choice-panels-tip = Even hoog als de kolom met deelvensters van Lightroom
settings-window-height-choice-custom = Aangepast
settings-window-calibrate = Kalibreren…
settings-window-calibrate-tip = Stel de boven- en onderkant in door de randen van het venster te slepen
settings-window-collapse = Inklappen als ik in Lightroom klik
settings-window-collapse-over = Met Esc of de tab klapt u het op elk moment in.
settings-window-collapse-free = Alleen over de deelvensters. Een vrij venster klapt in met Esc of de sluitknop.
settings-window-collapse-beside = Alleen over de deelvensters. Hier klapt u het in met Esc of de tab.

## The dock’s banners above the message box

dock-open-item = Parvel openen
dock-open-item-dev = Parvel Dev openen
dock-permission = Om naast Lightroom Classic te staan, heeft Parvel de toestemming voor Toegankelijkheid nodig: schakel Parvel in via Systeeminstellingen › Privacy en beveiliging › Toegankelijkheid. Tot die tijd is het een vrij venster.
dock-permission-open = Systeeminstellingen openen
dock-permission-free = Vrij venster gebruiken
dock-permission-not-now = Niet nu
dock-permission-not-now-tip = Parvel voorlopig verbergen. Bestand › Zoekmodule-extra’s › { $item } in Lightroom toont het weer
dock-closed = Lightroom Classic is gesloten. Parvel koppelt zich er weer naast zodra Lightroom opent.
dock-closed-ok = OK
dock-calibrating = Sleep de boven- en onderrand van dit venster tot ze gelijk liggen met de deelvensters van Lightroom.
dock-calibrating-done = Gereed
dock-calibrating-reset = Herstellen
dock-calibrating-reset-tip = De deelvensters van Lightroom weer volgen

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)

tab-collapse = Inklappen tot een tab aan de rand van Lightroom (Esc)
tab-show-working = Parvel tonen (bezig…)
tab-show-unread = Parvel tonen (nieuw antwoord)
tab-show = Parvel tonen
