# Chatvinduet til Parvel: de norske tekstene (bokmål).
#
# Oversatt fra den engelske katalogen, melding for melding, i samme
# rekkefølge og under de samme seksjonskommentarene. Kommentarene om plass,
# variabler og Lightroom-termer står i den engelske katalogen.
#
# Husstil:
#  - Tiltale: uformell «du» (du, deg, din, dine), med liten forbokstav.
#  - Anførselstegn: «…» uten mellomrom innenfor; ellipse: …; menynivåer: ›;
#    tall på rad: ·; tankestrek: – med mellomrom rundt.
#  - Hardt mellomrom (U+00A0) mellom tall og enhet (12 s, 200 %, 3,2 GB) og
#    som tusenskille (100 000); aldri U+2007, U+2009, U+200A eller U+202F.
#  - «Parvel» oversettes ikke og bøyes ikke (ingen genitiv-s):
#    «Parvel-serveren», «stegene til Parvel».
#  - Lightroom-termer som i norsk Lightroom Classic: Historikk, virtuell
#    kopi, forhåndsvisning, beskjæring, katalog, samling, paneler, profil,
#    maske, Fremkall-modulen, Bibliotek-modulen, tilleggsmodul, Angre.
#  - Knappenavn inne i løpende tekst står i «…» («Logg på», «Kjøp kreditter»).
#  - Faste ord: logge på / logge av, kreditter, abonnement, automatisk
#    påfyll, bildesøk, gratisindeks, minimere til en fane.
#  - Flertallsformer: one og other.
#  - Kortformer («-short», «-shortest») må være kortere enn den lengre formen.
#  - Nettstedets domene står som en markør mellom to @-tegn; la den stå urørt.

## Settings › General › Language

settings-general-language = Språk
settings-general-language-caption = Vinduet følger språket i Lightroom med mindre du velger et annet.
settings-general-language-automatic = Automatisk – { $language }
settings-general-language-menu = Vindusspråk

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear

header-settings = Innstillinger
header-settings-tip-mac = Innstillinger (⌘,)
header-settings-tip-other = Innstillinger (Ctrl+,)
header-settings-tip-look = { $settings }: «{ $page }» bør sjekkes
header-settings-tip-looks = { $settings }: «{ $first }» og «{ $second }» bør sjekkes
header-new-chat = Ny chat
header-new-chat-tip = Start en ny chat om bildet som er valgt i Lightroom
header-revert = Angre alt
header-revert-tip = Ta tilbake alle stegene Parvel har gjort på dette bildet
header-undo = Angre
header-undo-tip = Ta tilbake det siste steget Parvel gjorde
header-no-photo = Intet bilde
header-virtual-copy = virtuell kopi
header-taken = tatt { $date }
header-photo-id = bilde { $id }
header-connected = Koblet til Lightroom Classic
header-connected-short = Tilkoblet
header-no-photo-selected = Tilkoblet, intet bilde valgt i Lightroom
header-no-photo-selected-short = Intet bilde valgt
header-connecting = Kobler til Lightroom Classic…
header-connecting-short = Kobler til…
header-not-connected = Ikke koblet til Lightroom Classic
header-not-connected-short = Ikke tilkoblet

## Banners above the message box

chat-switch-pending = { $photo } åpnes når dette svaret er ferdig.
chat-switch-pending-photo = Bilde { $id }
chat-signed-out-why = { $why } «Logg på» åpner @WEB_DOMAIN@ i nettleseren din.
chat-signed-out = Denne datamaskinen er ikke pålogget. «Logg på» åpner @WEB_DOMAIN@ i nettleseren din.
chat-sign-in = Logg på
chat-sign-up = Registrer
chat-sign-up-tip = Åpner registreringssiden på @WEB_DOMAIN@ i nettleseren din
chat-sign-in-asking = Ber om en påloggingskode…
chat-sign-in-open = Åpne { $page } i nettleseren din og skriv inn denne koden:
chat-page-open = Åpne { $page } i nettleseren din.
chat-sign-in-opened = Nettleseren din åpnet { $site }. Kontroller at den viser denne koden, og godkjenn deretter:
chat-sign-in-waiting = Venter på godkjenningen…
chat-sign-in-open-again = Åpne siden igjen
chat-cancel = Avbryt
chat-unreachable = Får ikke kontakt med Parvel. Prøver igjen…
chat-ok = OK
chat-update-available = Parvel { $version } er tilgjengelig.
chat-not-now = Ikke nå
chat-download = Last ned
chat-download-tip = Åpner nedlastingssiden på @WEB_DOMAIN@ i nettleseren din
chat-plugin-behind = Parvel-tilleggsmodulen i Lightroom er eldre enn dette vinduet. Start Lightroom på nytt for å fullføre oppdateringen av Parvel.
chat-updating = Oppdaterer Parvel…
chat-updating-reopens = Parvel åpnes igjen av seg selv når den nye versjonen er installert.
chat-picking = Markerer punkter i punktvelgervinduet.
chat-picking-count =
    { $n ->
        [one] Markerer punkter i punktvelgervinduet: { $n } punkt så langt.
       *[other] Markerer punkter i punktvelgervinduet: { $n } punkter så langt.
    }
chat-picking-show = Vis
chat-picking-show-tip = Hent punktvelgervinduet fram
chat-picking-cancel-tip = Lukk punktvelgeren og sett punktene tilbake slik de var
chat-picking-done = Ferdig
chat-picking-done-tip = Behold disse punktene til neste melding

## Mark points, at the left under the message box

chat-points-mark = Marker punkter
chat-points-waiting =
    { $n ->
        [one] { $n } markert punkt følger med neste melding
       *[other] { $n } markerte punkter følger med neste melding
    }
chat-points-waiting-short =
    { $n ->
        [one] { $n } markert punkt
       *[other] { $n } markerte punkter
    }
chat-points-remove = Fjern de markerte punktene

## The empty chat: Parvel’s hello and things to try

chat-welcome-hello = Hei, jeg er Parvel. Fortell meg hvordan du vil at dette bildet skal se ut, så gjør jeg endringene i Lightroom mens du ser på.
chat-welcome-abilities = Jeg kan justere lys og farge, beskjære og rette opp, maskere himmelen, motivet eller øynene til noen, gjøre bildet svart-hvitt eller prøve en annen profil. Usikker på hvor du skal begynne? Spør hva jeg ville endret. Hver endring blir et steg i Historikk i Lightroom, og Angre tar den tilbake.
chat-welcome-try = Prøv en av disse:
chat-suggestion-brighter = Gjør det lysere og litt varmere
chat-suggestion-sky = Gjør det blå i himmelen dypere
chat-suggestion-subject = Få motivet til å skille seg ut
chat-suggestion-straighten = Rett det opp og beskjær litt tettere
chat-suggestion-black-and-white = Prøv det i svart-hvitt
chat-suggestion-what-would-you-change = Hva ville du endret på dette bildet?
chat-welcome-tip = Tips: Klikk på et bilde i chatten for å se det stort, og marker punkter på det for å spørre om fargen der.

## The strength slider under Parvel’s latest edit

chat-strength = Styrke
chat-strength-less = Mindre
chat-strength-more = Mer
chat-strength-tip = Styrken på «{ $edit }»: dra til det passer – ingen melding, ingen kreditter

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover

chat-feedback-good = Godt svar
chat-feedback-bad = Dårlig svar
chat-feedback-thanks = Takk for tilbakemeldingen
chat-feedback-text-hint = Hva gikk galt? (valgfritt)
chat-feedback-send = Send inn
chat-feedback-close = Lukk

## The message box

chat-hint-signed-out = Logg på for å chatte med Parvel
chat-hint = Be Parvel redigere dette bildet, eller spør om det
chat-hint-waiting = Venter på et bilde…
chat-send = Send
chat-stop = Stopp

## Errors in the chat

chat-error-updating-itself = Denne versjonen av Parvel må oppdateres. Den oppdaterer seg selv og åpnes igjen om et øyeblikk.
chat-error-get-credits = Få kreditter
chat-error-buy-credits = Kjøp kreditter
chat-error-try-again = Prøv igjen

## Pictures in the chat

chat-thumb-tip = Klikk for å se det stort
chat-image-missing = (bildet er ikke tilgjengelig)
chat-crop-whole = Hele bildet, med gjeldende beskjæring markert
chat-crop-proposal = Forslag til beskjæring (ikke brukt)

## Questions (a dialog over the chat)

chat-confirm-revert-title = Angre alle stegene til Parvel?
chat-confirm-revert-body =
    { $steps ->
        [one] Dette setter bildet tilbake slik det var før det første steget til Parvel ({ $steps } steg). Historikk i Lightroom beholder alle stegene.
       *[other] Dette setter bildet tilbake slik det var før det første steget til Parvel ({ $steps } steg). Historikk i Lightroom beholder alle stegene.
    }
chat-confirm-revert = Angre alt
chat-confirm-revert-anyway-title = Angre alt likevel?
chat-confirm-undo-anyway-title = Angre likevel?
chat-confirm-changed-by-hand = Bildet er endret for hånd etter det siste steget til Parvel ({ $settings }). Fortsetter du, forkastes den endringen.
chat-confirm-revert-anyway = Angre alt likevel
chat-confirm-undo-anyway = Angre likevel
chat-confirm-sign-out-title = Logge av?
chat-confirm-sign-out-shared = Denne datamaskinen er pålogget med et delt token. Når du logger av, fjernes det fra denne datamaskinen; «Logg på» henter det tilbake.
chat-confirm-sign-out-body = Denne datamaskinen er pålogget. Når du logger av, fjernes påloggingen fra denne datamaskinen og fra @WEB_DOMAIN@; «Logg på» henter den tilbake.
chat-confirm-sign-out-body-device = Denne datamaskinen ({ $device }) er pålogget. Når du logger av, fjernes påloggingen fra denne datamaskinen og fra @WEB_DOMAIN@; «Logg på» henter den tilbake.
chat-confirm-sign-out-body-email = Denne datamaskinen er pålogget som { $email }. Når du logger av, fjernes påloggingen fra denne datamaskinen og fra @WEB_DOMAIN@; «Logg på» henter den tilbake.
chat-confirm-sign-out-body-device-email = Denne datamaskinen ({ $device }) er pålogget som { $email }. Når du logger av, fjernes påloggingen fra denne datamaskinen og fra @WEB_DOMAIN@; «Logg på» henter den tilbake.
chat-confirm-sign-out = Logg av
chat-confirm-cancel = Avbryt

## The large view: an image of the chat open large

viewer-title-with-message = Bilde sendt med meldingen din
viewer-title-with-search = Bilde sendt med søket ditt
viewer-title-your-points = Punktene dine
viewer-title-measured = Målt her
viewer-title-mark-points = Marker punkter
viewer-title-close-up = Nærbilde { $n }
viewer-title-image = Bilde
viewer-back = Tilbake
viewer-back-tip = Tilbake til chatten (Esc)
viewer-mark-points = Marker punkter
viewer-mark-points-tip = Marker punkter på dette bildet for å spørre om fargen der
viewer-image = Bildet
viewer-image-not-loaded = Bildet kunne ikke lastes inn.
viewer-overview = Oversikt over hele bildet
viewer-zoom-fit = Tilpass
viewer-zoom-fit-tip = Tilpass hele bildet (Z, eller ⌘0 / Ctrl+0)
viewer-zoom-1-tip = Én bildepiksel per punkt, slik agenten måler det (Z)
viewer-zoom-2-tip = To punkter per piksel
viewer-zoom-4-tip = Fire punkter per piksel, nærmest mulig

## The point picker (the large view with a list of points)

picker-cancel = Avbryt
picker-cancel-tip = Sett punktene tilbake slik de var (Esc)
picker-done = Ferdig
picker-done-tip = Behold disse punktene til neste melding (Retur)
picker-clear-all = Fjern alle
picker-clear-all-tip = Fjern alle punktene
picker-guidance-first =
    { $max ->
        [one] Klikk på bildet for å markere opptil { $max } punkt.
       *[other] Klikk på bildet for å markere opptil { $max } punkter.
    }
picker-guidance-first-short = Klikk på bildet for å markere punkter.
picker-count =
    { $max ->
        [one] { $n } av { $max } punkt.
       *[other] { $n } av { $max } punkter.
    }
picker-guidance-add = { $count } Klikk på bildet for å legge til ett; dra et punkt for å flytte det, klikk på det for å fjerne det.
picker-guidance-add-move = { $count } Klikk for å legge til, dra et punkt for å flytte det.
picker-guidance-add-short = { $count } Klikk for å legge til, eller på et punkt for å fjerne det.
picker-guidance-full = { $count } Dra et punkt for å flytte det, klikk på det for å fjerne det.
picker-guidance-full-short = { $count } Klikk på et punkt for å fjerne det.
picker-empty = Målingene deres vises her. «Ferdig» beholder punktene til neste melding.
picker-replaces =
    { $n ->
        [one] Punkter du markerer her, erstatter punktet som venter på et annet bilde.
       *[other] Punkter du markerer her, erstatter de { $n } punktene som venter på et annet bilde.
    }
picker-no-reading = Ingen måling: bildet kunne ikke leses
picker-remove-point = Fjern punkt { $n }

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)

reading-line = { $label }: L { $l } a { $a } b { $b }, sRGB { $red } { $green } { $blue }
reading-line-flagged = { $reading } ({ $flags })
reading-flag-uneven = ujevn
reading-flag-clipped = klippet
reading-flag-beyond-srgb = utenfor sRGB
reading-flag-separator = { ", " }
reading-flags = ({ $flags })
reading-column-l = L
reading-column-a = a
reading-column-b = b
reading-column-srgb = sRGB
reading-point = punkt { $n }
reading-here = her
reading-measured = Målt: { $spots }
reading-your-points = Markert av deg: { $spots }
reading-spot-separator = { "; " }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)

status-reading-photo = Leser bildet
status-unchanged = Uendret siden forrige gjengivelse; gjengir ikke
status-rendering = Gjengir bildet
status-preview-out-of-date = Forhåndsvisningen i Lightroom er utdatert; sendt som den er
status-no-preview = Lightroom har ingen forhåndsvisning av bildet; ingenting sendt
status-rendering-full-size-again = Gjengir bildet i full størrelse for å se nærmere igjen
status-rendered = Gjengitt { $width }x{ $height } fra { $source } på { $seconds } s
status-rendered-converted = Gjengitt { $width }x{ $height } fra { $source } på { $seconds } s, { $colour }
status-rendered-from-preview = forhåndsvisningen ({ $width }x{ $height })
status-rendered-from-export = eksporten
status-rendered-from-export-because = eksporten (forhåndsvisning: { $why })
status-rendered-colour = konvertert til sRGB fra { $profile }
status-computing-ai-selection = Lightroom beregner KI-markeringen
status-rendering-to-measure = Gjengir bildet for å måle det
status-rendering-to-compare = Gjengir bildet for å sammenligne det
status-rendering-full-size = Gjengir bildet i full størrelse
status-crop-drawn = Beskjæringen er tegnet inn på bildet fra før beskjæringen: { $path }
catalog-searching = Søker i katalogen…
catalog-going-back = Går tilbake til bildene fra før søket…

## The chat: one line per thing the agent did (a full line of the chat, wraps)

step-applied = Utførte { $name } ({ $changes })
step-applied-unlisted = Utførte { $name }
step-changes-separator = { ", " }
step-not-applied = Ikke utført: { $why }
step-not-measured = Ikke målt: { $why }
step-profile-groups = Listet opp profilgruppene
step-profiles = Søkte etter profiler som samsvarer med «{ $query }»
step-searched-nothing = Søkte i katalogen: ingen treff
step-searched-shown =
    Søkte i katalogen: { $n ->
        [one] { $n } bilde
       *[other] { $n } bilder
    }, vist i «{ $collection }»
step-searched-not-shown =
    Søkte i katalogen: { $n ->
        [one] { $n } bilde
       *[other] { $n } bilder
    }, ikke vist
step-searched = Søkte i katalogen
step-returned = Gikk tilbake til det Lightroom viste før søket
step-described-search-off = Bildesøk er av: ingen beskrivelse lest
step-described-needs-purchase = Bildesøk åpnes når kreditter er kjøpt: ingen beskrivelse lest
step-described-needs-plan = Bildesøk følger med et abonnement: ingen beskrivelse lest
step-described-this = Leste bildesøkets beskrivelse av dette bildet
step-described-photo = Leste bildesøkets beskrivelse av bilde { $id }
step-not-described-this = Bildesøk har ingen beskrivelse av dette bildet ennå
step-not-described-photo = Bildesøk har ingen beskrivelse av bilde { $id } ennå
step-described = Leste bildesøkets beskrivelse
step-looked-up = Slo opp «{ $query }» i hjelpen til Lightroom
step-looked-up-nothing = Slo opp «{ $query }» i hjelpen til Lightroom: ingen treff
step-compared = Sammenlignet bildet med originalen, før den første redigeringen til Parvel
step-nothing-to-compare = Ingenting å sammenligne: ingen redigering fra Parvel er i bruk
step-looked-closer = Så nærmere på { $view }
step-looked-closer-two = Så nærmere på { $first } og { $second }
step-looked-closer-separator = { " og " }
step-level = Målte de rette linjene: { $lines }
step-level-none = Målte de rette linjene: fant ingen
step-level-separator = { "; " }
step-level-colour =
    { $colour ->
        [red] rød
        [yellow] gul
        [cyan] cyan
        [magenta] magenta
        [lime] limegrønn
        [orange] oransje
       *[white] hvit
    }
step-level-is-level = { $colour } linje er i vater
step-level-is-plumb = { $colour } linje er i lodd
step-level-falls = { $colour } linje faller mot høyre med { $degrees }°
step-level-rises = { $colour } linje stiger mot høyre med { $degrees }°
step-level-leans-right = { $colour } linje heller mot høyre med { $degrees }°
step-level-leans-left = { $colour } linje heller mot venstre med { $degrees }°

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)

caption-with-your-message = Med meldingen din
caption-sent-with-search = Sendt med søket ditt
caption-after = Etter «{ $name }»
caption-after-an-apply = Etter en redigering
caption-original = Før den første redigeringen til Parvel
caption-now = Nå
caption-closer = «{ $label }» ved { $zoom } %
caption-level = De målte rette linjene, med en stiplet vater- eller loddlinje ved siden av hver
caption-after-undo = Etter angringen
caption-after-revert = Etter «Angre alt»
caption-photo-now = Bildet nå

## The chat: notes (a full line of the chat, wraps)

note-undid = Angret { $names }.
note-undid-name = «{ $name }»
note-names-separator = { ", " }
note-reverted = Angret alle stegene til Parvel ({ $names }).
note-switched = Flyttet denne chatten til { $photo }.
note-not-saving-disk-full = Disken din er full, så denne chatten blir ikke lagret. Redigeringen fortsetter; frigjør litt plass for å beholde de neste chattene dine.
note-not-saving = Denne chatten kan ikke lagres, så den er ikke her neste gang. Redigeringen fortsetter.
note-undo-not-saved-disk-full = Disken din er full, så Parvel kan ikke ta vare på angringen for denne redigeringen og utførte den ikke. Frigjør litt plass, og prøv igjen.
note-undo-not-saved = Parvel kunne ikke lagre angringen for denne redigeringen, så den ble ikke utført. Prøv igjen.
note-journal-damaged = Angrehistorikken til Parvel for dette bildet var skadet og er tilbakestilt. Historikk i Lightroom har fortsatt alle stegene.
note-hand-edit = Du har endret bildet i Lightroom etter denne redigeringen, så styrken kan ikke endres her.
note-render-stale = Forhåndsvisningen av dette bildet i Lightroom er utdatert, så Parvel gjengir det nøyaktig, og det legger til et «Eksporter»-steg i Historikk hver gang. Velger du et annet bilde i Lightroom og deretter dette igjen, ordner det seg.
note-preview-blank = Forhåndsvisningen av dette bildet i Lightroom er tom, så Parvel gjengir bildet selv, og det legger til et «Eksporter»-steg i Historikk hver gang. For å rette opp forhåndsvisningen velger du Bibliotek › Forhåndsvisninger › Bygg forhåndsvisninger i standardstørrelse i Bibliotek-modulen.
note-low-disk-renders = Disken din «{ $drive }» er nesten full ({ $free } ledig). Lightroom kan ikke lage forhåndsvisninger av bildene dine før det er mer plass: frigjør litt plass.
note-low-disk = Disken din «{ $drive }» er nesten full ({ $free } ledig). Lightroom trenger plass til å lage forhåndsvisninger av bildene dine: frigjør litt plass før du redigerer.
disk-size-megabytes = { $size } MB
disk-size-gigabytes = { $size } GB
note-analysis-kept =
    Lightroom beholdt analysedataene for { $what ->
        [upright] Upright
        [lens-profile] objektivprofilen
       *[both] Upright og objektivprofilen
    } på bildet (de kan ikke fjernes utenfra Lightroom); innstillingen er slått av igjen og bildet er uendret, kontrollert mot en gjengivelse fra før.
note-ai-elsewhere = Mens Lightroom beregnet denne masken, oppdaterte det også andre KI-resultater på bildet: { $results }.
note-ai-elsewhere-separator = { "; " }
note-points-unmeasured =
    { $n ->
        [one] Det markerte punktet ditt ble ikke sendt: det kunne ikke måles ({ $error }). Plasser det på nytt på det nyeste bildet.
       *[other] De { $n } markerte punktene dine ble ikke sendt: de kunne ikke måles ({ $error }). Plasser dem på nytt på det nyeste bildet.
    }
note-points-image-too-old =
    { $n ->
        [one] Det markerte punktet ditt ble ikke sendt: bildet det ble plassert på, er for gammelt til å kontrollere at det fortsatt peker på det samme. Plasser det på nytt på det nyeste bildet.
       *[other] De { $n } markerte punktene dine ble ikke sendt: bildet de ble plassert på, er for gammelt til å kontrollere at de fortsatt peker på de samme tingene. Plasser dem på nytt på det nyeste bildet.
    }
note-points-framing-changed =
    { $n ->
        [one] Det markerte punktet ditt ble ikke sendt: utsnittet av bildet er endret siden bildet det ble plassert på (en beskjæring, en transformering eller retningen). Plasser det på nytt på det nyeste bildet.
       *[other] De { $n } markerte punktene dine ble ikke sendt: utsnittet av bildet er endret siden bildet de ble plassert på (en beskjæring, en transformering eller retningen). Plasser dem på nytt på det nyeste bildet.
    }

## The chat: how a turn ended without an answer (a full line of the chat, wraps)

ended-call-cap = Stoppet her: én melding kan bare ta et visst antall steg. Send en ny for å fortsette.
ended-cancelled = Stoppet.
ended-refused = Parvel kan ikke hjelpe med det: { $explanation }
ended-refused-plain = Parvel kan ikke hjelpe med akkurat det.
ended-truncated = Svaret ble kuttet før det var ferdig. Prøv igjen, eller be om mindre om gangen.
ended-server-failed = Stoppet: noe gikk galt.
ended-failed = Stoppet: { $why }
ended-out-of-credits = Stoppet: du er tom for kreditter.
ended-out-of-credits-buy = Stoppet: du er tom for kreditter. Kjøp kreditter på { $url }
ended-paused-limit-buy = Stoppet: automatisk påfyll har nådd denne månedens grense. Kjøp kreditter på { $url }
ended-card-declined-buy = Stoppet: kortet ditt ble avvist, så ingen kreditter ble lagt til. Kjøp kreditter på { $url }
ended-reload-pending = Stoppet: kredittene er på vei; prøv igjen om et øyeblikk.
ended-out-of-credits-plan = Stoppet: du er tom for kreditter. Velg et abonnement eller oppgrader på { $url }

### Errors, the account, credits and billing.

## Errors: a red row in the chat (with Try again where it helps), or the line under the header when Lightroom cannot be reached. Whole sentences; the row wraps

error-ai-update-pending = Lightroom har ingen brukbar forhåndsvisning av dette bildet, og en nøyaktig gjengivelse ville få Lightroom til å be om å oppdatere KI-redigeringene i bildet først. Oppdater dem med de roterende pilene ytterst på verktøylinjen i Fremkall, eller velg et annet bilde i Lightroom og deretter dette igjen, og prøv på nytt.
error-unreachable = Får ikke kontakt med Parvel akkurat nå. Sjekk internettforbindelsen, og prøv igjen.
error-server-slow = Parvel svarte ikke i tide. Sjekk internettforbindelsen, og prøv igjen.
error-call-in-progress = Parvel holder fortsatt på med den forrige forespørselen din. Prøv igjen om et minutt.
error-unsupported-client = Denne versjonen av Parvel må oppdateres.
error-out-of-credits = Du er tom for kreditter. Velg et abonnement eller oppgrader på @WEB_DOMAIN@, og prøv igjen.
error-not-signed-in = Denne datamaskinen er ikke pålogget. Logg på, og prøv igjen.
error-busy = Parvel er opptatt akkurat nå. Prøv igjen om et minutt.
error-sign-in-unchecked = Parvel kunne ikke kontrollere påloggingen din akkurat nå. Prøv igjen om et minutt.
error-cannot-take = Parvel kunne ikke ta imot den forespørselen. Start en ny chat, eller be om mindre om gangen.
error-server-failed = Noe gikk galt hos Parvel. Prøv igjen om et øyeblikk.
error-crashed = Noe gikk galt i Parvel. Prøv igjen, eller start en ny chat.
error-disk-full = Disken din er full. Frigjør litt plass, og prøv igjen.
error-low-disk = Disken din «{ $drive }» er nesten full ({ $free } ledig). Lightroom kan ikke lage forhåndsvisninger av bildene dine før det er mer plass: frigjør litt plass, og prøv igjen.
error-window-behind = Denne versjonen av Parvel er eldre enn tilleggsmodulen i Lightroom og må oppdateres.
error-restart-lightroom = Start Lightroom på nytt for å fullføre oppdateringen av Parvel.
error-no-bridge = Lightroom Classic kjører ikke, eller Parvel-tilleggsmodulen er ikke aktivert.
error-not-answering = Parvel-tilleggsmodulen i Lightroom svarer ikke. Hvis Lightroom er opptatt, venter du litt; ellers laster du inn tilleggsmodulen på nytt (Fil › Behandling av tilleggsmoduler).
error-no-target-photo = Det er ikke valgt noe bilde i Lightroom. Velg et bilde, og prøv igjen.
error-could-not-read = Kunne ikke lese bildet. Kontroller at Lightroom Classic kjører, at et bilde er valgt, og at du er i Fremkall-modulen.
error-original-missing = Lightroom finner ikke originalfilen til dette bildet, så Parvel kan verken se eller redigere det. Ligger den på en stasjon som ikke er koblet til, kobler du den til; ellers kan du bygge en smart forhåndsvisning (Bibliotek › Forhåndsvisninger › Bygg smarte forhåndsvisninger) for å redigere uten den.
error-lightroom = Lightroom kunne ikke gjøre det som ble bedt om: { $detail }
error-other = Noe gikk galt: { $detail }
error-stale-image = Lightrooms gjengivelse av dette bildet er utdatert, og Parvel kunne ikke gjengi det nøyaktig. Velg et annet bilde i Lightroom og deretter dette igjen, og prøv på nytt.
error-stale-image-ai = Lightrooms gjengivelse av dette bildet er utdatert, og en nøyaktig gjengivelse ville få Lightroom til å be om å oppdatere KI-redigeringene i bildet først. Velg et annet bilde i Lightroom og deretter dette igjen, og prøv på nytt. Oppdaterer du KI-redigeringene (de roterende pilene ytterst på verktøylinjen i Fremkall), kan Parvel også gjengi det nøyaktig.
error-other-photo = Lightroom har en annen katalog åpen, så bildet i denne chatten finnes ikke der. Velg et bilde for å fortsette.
error-updating-itself = Parvel oppdaterer seg selv og åpnes igjen om et øyeblikk.
error-needs-update = Denne versjonen av Parvel må oppdateres. «Last ned» åpner @WEB_DOMAIN@, der du kan hente den nyeste versjonen.
error-signed-out-by-server = Parvel-serveren logget av denne datamaskinen.
error-snapshot-failed = Fikk ikke tak i et bilde å markere punkter på. { $error }
error-strength-failed = Kunne ikke endre styrken: { $error }
error-undo-failed = Kunne ikke angre: { $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)

state-waiting = Venter på Parvel… { $seconds } s
state-opening = Åpner bildet…
state-restoring = Gjenoppretter bildet…
state-rendering = Henter bildet fra Lightroom…
state-stopping = Stopper…
state-starting = Starter…
state-thinking = Tenker…
state-writing = Skriver…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own

state-server-tag-dev-host = Utv. · { $host }
state-server-tag-dev = Utv.
state-server-tag-dev-tip = Utviklingsversjon: innstillinger i «{ $folder }», server { $server }
state-server-tag-other-tip = Server { $server }, ikke denne versjonens egen ({ $default })

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)

credits-footer-dollars = { $dollars } i dette vinduet
credits-footer-spent = { $spent } kreditter i dette vinduet
credits-footer-used = { $spent } kreditter brukt
credits-footer-spent-left = { $spent } kreditter i dette vinduet · { $left } igjen
credits-footer-left = { $left } kreditter igjen
credits-footer-balance = { $left } kreditter

## The footer credits’ tooltip

credits-tip-auto-reload = Automatisk påfyll: { $auto_reload }.
credits-tip-plan-until = { $plan }-abonnement. Kredittene for denne måneden varer til { $day }.
credits-tip-plan = { $plan }-abonnement.
credits-tip-no-plan-until = Intet abonnement ennå: velg et på { $site }. Kredittene for denne måneden varer til { $day }.
credits-tip-no-plan = Intet abonnement ennå: velg et på { $site }.

## Settings › Account: the account’s facts, label and value (labels about 14 characters)

account-row-signed-in = Pålogget
account-row-email = E-post
account-row-device = Enhet
account-row-plan = Abonnement
account-row-credits = Kreditter
account-row-auto-reload = Autopåfyll
account-row-month-ends = Månedsslutt
account-row-version = Versjon
account-shared-token = med et delt token (ingen konto)
account-plan-none = Ingen ennå
account-credits-left = { $credits } igjen

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)

account-signed-in-just-now = akkurat nå
account-signed-in-minutes =
    { $n ->
        [one] for { $n } minutt siden
       *[other] for { $n } minutter siden
    }
account-signed-in-hours =
    { $n ->
        [one] for { $n } time siden
       *[other] for { $n } timer siden
    }
account-signed-in-days =
    { $n ->
        [one] for { $n } dag siden
       *[other] for { $n } dager siden
    }
account-signed-in-on = den { $day }

## Notes about signing in and out, above the message box until dismissed

account-signed-in = Pålogget.
account-signed-in-as = Pålogget som { $email }.
account-signed-in-warning = Pålogget. { $warning }
account-signed-in-as-warning = Pålogget som { $email }. { $warning }
account-not-saved = Påloggingen kunne ikke lagres ({ $error }); den varer til Parvel lukkes.
account-nowhere-to-save = Påloggingen kunne ikke lagres (Parvel har ingen innstillingsmappe her); den varer til Parvel lukkes.
account-server-refuses = Parvel-serveren ({ $server }) godtar ikke påloggingen fra { $web }.
account-not-removed = Påloggingen kunne ikke fjernes fra { $error }.
account-sign-in-unreachable = Fikk ikke kontakt med @WEB_DOMAIN@ ({ $why }).
account-sign-in-expired = Påloggingskoden utløp før den ble godkjent. Logg på igjen for å få en ny kode.
account-sign-in-denied = Påloggingen ble ikke godkjent.
account-sign-in-invalid = Påloggingskoden ble ikke godtatt. Logg på igjen for å få en ny kode.
account-sign-in-too-many =
    Det er bedt om for mange påloggingskoder fra denne adressen; prøv igjen om { $minutes ->
        [one] { $minutes } minutt
       *[other] { $minutes } minutter
    }.
account-sign-in-too-many-later = Det er bedt om for mange påloggingskoder fra denne adressen; prøv igjen senere.
account-sign-in-failed = Påloggingen mislyktes: { $why }.
account-sign-in-cancelled = Påloggingen ble avbrutt.
account-site-unreachable = fikk ikke kontakt med nettstedet
account-not-revoked = Påloggingen ble ikke trukket tilbake på @WEB_DOMAIN@ ({ $why }): den virker til du logger denne datamaskinen av på { $page }.
account-signed-out-problems = Logget av her. { $problems }

## Money and credit packs (credits bought in packs, with auto-reload)

billing-money-cents = { $cents } cent
billing-auto-reload-on = På: { $reload } under { $threshold } kreditter, { $reloaded } av { $limit } denne måneden
billing-auto-reload-paused = Satt på pause ved denne månedens grense på { $limit }
billing-auto-reload-declined = Kortet ble avvist
billing-auto-reload-off = Av

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words

billing-out-of-credits = Du er tom for kreditter.
billing-limit-reached-amount = Automatisk påfyll har nådd denne månedens grense på { $limit }.
billing-limit-reached = Automatisk påfyll har nådd denne månedens grense.
billing-card-declined = Kortet ditt ble avvist, så ingen kreditter ble lagt til.
billing-reload-pending = Kredittene er på vei; prøv igjen om et øyeblikk.
billing-buy-then-try = { $sentence } «Kjøp kreditter» åpner { $site }; prøv deretter igjen.
billing-buy = { $sentence } «Kjøp kreditter» åpner { $site }.
billing-plans-chat =
    { $plan ->
        [none] Du er tom for kreditter. «Få kreditter» åpner { $site }, der du kan velge et abonnement. Prøv deretter igjen.
        [plan] Du har brukt opp kredittene for denne måneden. «Få kreditter» åpner { $site }, der du kan oppgradere for å få flere nå. Prøv deretter igjen.
       *[unknown] Du er tom for kreditter. «Få kreditter» åpner { $site }, der du kan velge et abonnement eller oppgradere. Prøv deretter igjen.
    }
billing-plans-note =
    { $plan ->
        [none] Du er tom for kreditter. «Få kreditter» åpner { $site }, der du kan velge et abonnement.
        [plan] Du har brukt opp kredittene for denne måneden. «Få kreditter» åpner { $site }, der du kan oppgradere for å få flere nå.
       *[unknown] Du er tom for kreditter. «Få kreditter» åpner { $site }, der du kan velge et abonnement eller oppgradere.
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)

billing-row-price = Pris
billing-row-catalog = Denne katalogen
billing-row-credits = Dine kreditter
billing-per-thousand = Omtrent { $credits ->
        [one] { $credits } kreditt
       *[other] { $credits } kreditter
    } per { $photos } bilder (omtrent { $price }).
billing-catalog-not-counted = Ikke telt: Lightroom Classic er ikke åpent.
billing-catalog-counting = Teller bildene…
billing-catalog-none = Ingen bilder ennå.
billing-catalog-all-free =
    { $photos ->
        [one] { $photos } bilde, innenfor gratisindeksen.
       *[other] { $photos } bilder, alle innenfor gratisindeksen.
    }
billing-catalog-photos =
    { $photos ->
        [one] { $photos } bilde.
       *[other] { $photos } bilder.
    }
billing-catalog-beyond =
    { $photos ->
        [one] { $photos } bilde, { $paid } utover gratisindeksen: omtrent { $credits ->
            [one] { $credits } kreditt
           *[other] { $credits } kreditter
        } (omtrent { $price }).
       *[other] { $photos } bilder, { $paid } utover gratisindeksen: omtrent { $credits ->
            [one] { $credits } kreditt
           *[other] { $credits } kreditter
        } (omtrent { $price }).
    }
billing-catalog-cost =
    { $photos ->
        [one] { $photos } bilde: omtrent { $credits ->
            [one] { $credits } kreditt
           *[other] { $credits } kreditter
        } (omtrent { $price }).
       *[other] { $photos } bilder: omtrent { $credits ->
            [one] { $credits } kreditt
           *[other] { $credits } kreditter
        } (omtrent { $price }).
    }
billing-credits-enough = { $have ->
        [one] { $have } kreditt
       *[other] { $have } kreditter
    }, nok til denne katalogen.
billing-credits-reloads =
    { $reloads ->
        [one] { $have ->
            [one] { $have } kreditt
           *[other] { $have } kreditter
        }. Med automatisk påfyll trengs omtrent { $reloads } påfyll på { $reload }.
       *[other] { $have ->
            [one] { $have } kreditt
           *[other] { $have } kreditter
        }. Med automatisk påfyll trengs omtrent { $reloads } påfyll på { $reload }.
    }
billing-credits-pauses-limit =
    { $needed ->
        [one] { $have ->
            [one] { $have } kreditt
           *[other] { $have } kreditter
        }. Denne katalogen trenger omtrent { $needed } påfyll; grensen er { $limit } i måneden, så indekseringen settes på pause ved omtrent { $photos } bilder til du gjenopptar automatisk påfyll.
       *[other] { $have ->
            [one] { $have } kreditt
           *[other] { $have } kreditter
        }. Denne katalogen trenger omtrent { $needed } påfyll; grensen er { $limit } i måneden, så indekseringen settes på pause ved omtrent { $photos } bilder til du gjenopptar automatisk påfyll.
    }
billing-credits-pauses-left =
    { $needed ->
        [one] { $have ->
            [one] { $have } kreditt
           *[other] { $have } kreditter
        }. Denne katalogen trenger omtrent { $needed } påfyll; { $left } påfyll igjen denne måneden, så indekseringen settes på pause ved omtrent { $photos } bilder til du gjenopptar automatisk påfyll.
       *[other] { $have ->
            [one] { $have } kreditt
           *[other] { $have } kreditter
        }. Denne katalogen trenger omtrent { $needed } påfyll; { $left } påfyll igjen denne måneden, så indekseringen settes på pause ved omtrent { $photos } bilder til du gjenopptar automatisk påfyll.
    }
billing-credits-keeps = { $have ->
        [one] { $have } kreditt
       *[other] { $have } kreditter
    }. Indekseringen holder av { $keep ->
        [one] { $keep } kreditt
       *[other] { $keep } kreditter
    } til redigering, så den fortsetter når du kjøper flere.
billing-credits-covers = { $have ->
        [one] { $have } kreditt
       *[other] { $have } kreditter
    }, nok til omtrent { $photos } bilder. Deretter tar indekseringen pause og holder av { $keep ->
        [one] { $keep } kreditt
       *[other] { $keep } kreditter
    } til redigering, til du kjøper flere.
billing-start-indexing = Start indeksering
billing-start-indexing-price = Start indeksering, omtrent { $price }

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)

search-time-under-minute = under ett minutt
search-time-minutes =
    { $n ->
        [one] omtrent { $n } minutt
       *[other] omtrent { $n } minutter
    }
search-time-hours =
    { $n ->
        [one] omtrent { $n } time
       *[other] omtrent { $n } timer
    }
search-time-days =
    { $n ->
        [one] omtrent { $n } dag
       *[other] omtrent { $n } dager
    }

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)

search-sentence-off = Bildesøk er av.
search-sentence-not-signed-in = Indekseringen venter til denne datamaskinen er pålogget.
search-sentence-no-catalog = Venter på Lightroom Classic.
search-sentence-updating = Oppdaterer indeksen etter en oppdatering av Parvel. Dette tar omtrent ett minutt, én gang.
search-sentence-crashed = Indekseringen stoppet på grunn av en intern feil. Den starter igjen om et minutt.
search-sentence-crashed-stopped = Indekseringen stoppet på grunn av en intern feil. Den starter igjen neste gang Parvel åpnes.
search-sentence-scanning = Leser katalogen din. Indekseringen starter etterpå.
search-sentence-indexing = Indekserer i bakgrunnen.
search-sentence-up-to-date = Oppdatert.
search-sentence-needs-plan = Satt på pause: bildesøk følger med et abonnement.
search-sentence-needs-purchase = Satt på pause: bildesøk åpnes når du har kjøpt kreditter.
search-sentence-paused-battery = Satt på pause mens maskinen går på batteri.
search-sentence-paused-agent-turn = Satt på pause mens Parvel arbeider.
search-sentence-paused-point-picker = Satt på pause mens du markerer punkter.
search-sentence-paused-lightroom-busy = Satt på pause mens Lightroom er opptatt med sitt eget arbeid; det sjekkes igjen med noen minutters mellomrom.
search-sentence-paused-lightroom-closed = Satt på pause til Lightroom Classic er åpent.
search-sentence-paused-by-you = Satt på pause av deg.
search-sentence-paused-server = Satt på pause en liten stund: Parvel er opptatt.
search-sentence-paused-low-disk = Satt på pause mens disken er nesten full.
search-sentence-paused-lightroom-memory = Satt på pause mens Lightroom bruker mye minne (en omstart av Lightroom frigjør det).
search-sentence-paused-window-closed = Satt på pause mens dette vinduet er lukket.
search-sentence-free-index-used = Gratisindeksen din er brukt opp.
search-sentence-free-index-other-catalog = Gratisindeksen din er i bruk for en annen katalog.
search-sentence-no-credits = Satt på pause: du er tom for kreditter.
search-sentence-disk-full = Stoppet: disken din er full. Frigjør litt plass; indekseringen fortsetter av seg selv.
search-sentence-rebuilding = Bildeindeksen var skadet og bygges opp på nytt fra kopien hos Parvel.
search-sentence-credits-kept =
    { $n ->
        [one] Satt på pause: indekseringen holder av { $n } kreditt til redigering.
       *[other] Satt på pause: indekseringen holder av { $n } kreditter til redigering.
    }

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)

search-waiting =
    { $n ->
        [one] { $n } bilde er ikke indeksert; å indeksere det koster omtrent { $credits ->
            [one] { $credits } kreditt
           *[other] { $credits } kreditter
        }.
       *[other] { $n } bilder er ikke indeksert; å indeksere dem koster omtrent { $credits ->
            [one] { $credits } kreditt
           *[other] { $credits } kreditter
        }.
    }

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)

search-free-not-started-limit =
    { $n ->
        [one] Ikke startet (opptil { $n } bilde)
       *[other] Ikke startet (opptil { $n } bilder)
    }
search-free-not-started = Ikke startet
search-free-used-of =
    { $n ->
        [one] { $used } av { $n } bilde brukt
       *[other] { $used } av { $n } bilder brukt
    }
search-free-this-catalog = I bruk for denne katalogen
search-free-used = Brukt opp
search-free-other-catalog = I bruk for en annen katalog
search-free-none = Ingen på denne kontoen

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)

search-footer-crashed = Bildesøk stoppet etter en feil
search-footer-crashed-short = Søk stoppet
search-footer-sign-in = Bildesøk: logg på for å indeksere
search-footer-sign-in-short = Krever pålogging
search-footer-restart = Bildesøk: start Lightroom på nytt
search-footer-restart-short = Omstart Lightroom
search-footer-waiting-lightroom = Bildesøk: venter på Lightroom
search-footer-waiting-lightroom-short = Venter på Lightroom
search-footer-updating = Bildesøk: oppdaterer indeksen…
search-footer-updating-short = Oppdaterer indeksen…
search-footer-scanning = Leser katalogen { $seen } av { $total }
search-footer-scanning-percent = Leser katalogen { $percent }
search-footer-scanning-short = Leser { $percent }
search-footer-scanning-shortest = { $percent }
search-footer-indexing = Indekserer bilder { $indexed } av { $total }
search-footer-indexing-short = Indekserer { $indexed } av { $total }
search-footer-indexing-percent = Indekserer { $percent }
search-footer-indexing-shortest = { $percent }
search-footer-waiting =
    { $n ->
        [one] Venter på { $n } beskrivelse
       *[other] Venter på { $n } beskrivelser
    }
search-footer-waiting-short = Venter på { $n }
search-footer-failed =
    { $n ->
        [one] { $n } bilde kunne ikke indekseres
       *[other] { $n } bilder kunne ikke indekseres
    }
search-footer-failed-short = { $n } ikke indeksert
search-footer-paused = Indeksering på pause: { $reason }
search-footer-paused-short = På pause: { $reason }
search-footer-paused-shortest = På pause
search-footer-free-used =
    { $n ->
        [one] Gratisindeks brukt opp: { $n } bilde venter
       *[other] Gratisindeks brukt opp: { $n } bilder venter
    }
search-footer-free-used-short = Gratisindeks brukt
search-footer-free-other-catalog = Gratisindeks i bruk i annen katalog
search-footer-free-other-catalog-short = Gratisindeks i bruk
search-footer-credits-low = Indeksering på pause: få kreditter
search-footer-credits-low-short = Få kreditter
search-footer-out-of-credits = Indeksering på pause: tom for kreditter
search-footer-out-of-credits-short = Tom for kreditter
search-footer-disk-full = Indeksering stoppet: disken er full
search-footer-disk-full-short = Disken er full
search-footer-rebuilding = Bygger opp bildeindeksen på nytt
search-footer-rebuilding-short = Gjenoppbygger

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)

search-pause-short-battery = på batteri
search-pause-short-agent-turn = Parvel arbeider
search-pause-short-point-picker = markerer punkter
search-pause-short-lightroom-busy = Lightroom er opptatt
search-pause-short-lightroom-closed = Lightroom er lukket
search-pause-short-by-you = av deg
search-pause-short-server = Parvel er opptatt
search-pause-short-low-disk = disken nesten full
search-pause-short-lightroom-memory = omstart Lightroom
search-pause-short-window-closed = vinduet er lukket
search-pause-short-needs-plan = krever abonnement
search-pause-short-needs-purchase = kjøp kreditter

## Photo search: the footer line’s tooltip

search-footer-tip = Bildesøk: hva indekseringen gjør, og innstillingene for den
search-footer-tip-words = Bildesøk: { $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)

search-list-off = Av
search-list-on = På
search-list-crashed = Stoppet etter en feil
search-list-needs-credits = Trenger kreditter
search-list-needs-plan = Krever abonnement
search-list-paused = På pause
search-list-waits-sign-in = Venter på pålogging
search-list-restart = Start Lightroom på nytt
search-list-waits-lightroom = Venter på Lightroom
search-list-updating = Oppdaterer indeksen
search-list-reading = Leser katalogen
search-list-up-to-date = Oppdatert
search-list-indexed = { $percent } indeksert
search-list-up-to-date-failed = Oppdatert, { $n } mislyktes
search-list-paused-battery = På pause på batteri
search-list-paused-low-disk = På pause: lite diskplass
search-list-free-used = Gratisindeks brukt opp
search-list-free-in-use = Gratisindeks i bruk
search-list-credits-low = Få kreditter igjen
search-list-out-of-credits = Tom for kreditter
search-list-disk-full = Disken er full
search-list-rebuilding = Bygger opp indeksen

## Settings › Photo search while off: the enable page

search-enable-sentence = Spør i chatten etter et hvilket som helst bilde i katalogen din ut fra hva det viser, for eksempel «bilder av grå katter». For å få til det indekserer Parvel først katalogen.
search-enable-sent = Hva som sendes
search-enable-sent-words = En liten forhåndsvisning av hvert bilde i denne katalogen.
search-enable-goes = Hvor det sendes
search-enable-goes-words = Til Parvel-serveren og deretter til KI-leverandøren, som sletter den når den er beskrevet.
search-enable-kept = Hva som lagres
search-enable-kept-words = Beskrivelser på serveren vår så lenge du har en konto (hver forhåndsvisning slettes der når den er beskrevet); indeksen på denne datamaskinen.
search-enable-included = Inkludert
search-enable-included-words = Indeksering av opptil 100 000 bilder, én gang per konto.
search-enable-runs = Når det kjører
search-enable-runs-words = I bakgrunnen, mens Lightroom Classic og dette vinduet er åpne.
search-needs-plan-line = Bildesøk følger med et abonnement.
search-needs-purchase-line = Bildesøk åpnes når du har kjøpt kreditter.
search-turn-on = Slå på
search-turn-on-tip = Slår på bildesøk og starter indekseringen av denne katalogen
search-start-indexing = Start indeksering
search-start-indexing-waits-tip = Venter til bildene i denne katalogen er telt i Lightroom Classic
search-start-indexing-tip = Slår på bildesøk og starter indekseringen av denne katalogen; bilder utover gratisindeksen bruker kredittene dine
search-subscribe = Abonner
search-subscribe-tip = Åpner abonnementene på @WEB_DOMAIN@: bildesøk følger med alle abonnementer, Basic og Pro
search-buy-credits = Kjøp kreditter
search-buy-credits-tip = Åpner kontoen din på @WEB_DOMAIN@, der du kjøper kreditter

## Settings › Photo search while on

search-switch = Bildesøk
search-switch-caption = Spør i chatten etter et hvilket som helst bilde ut fra hva det viser.
search-switch-tip = Av stopper indeksering og søk; indeksen tas vare på til du slår det på igjen
search-this-catalog = Denne katalogen
search-rendering-previews = Gjengir forhåndsvisninger: Lightroom lager forhåndsvisninger for bilder som ikke har noen (den trege delen).
search-runs-while = Indekseringen kjører mens dette vinduet og Lightroom Classic er åpne; vinduet kan gjerne være minimert til en fane.
search-resume = Fortsett
search-resume-tip = Fortsett indekseringen
search-pause = Sett på pause
search-pause-tip = Sett indekseringen på pause
search-row-catalog = Katalog
search-row-to-send = Skal sendes
search-row-being-described = Beskrives nå
search-row-time-left = Tid igjen
search-catalog-photos =
    { $n ->
        [one] { $n } bilde
       *[other] { $n } bilder
    }
search-catalog-photos-videos =
    { $n ->
        [one] { $n } bilde ({ $videos ->
            [one] { $videos } video
           *[other] { $videos } videoer
        } utelatt)
       *[other] { $n } bilder ({ $videos ->
            [one] { $videos } video
           *[other] { $videos } videoer
        } utelatt)
    }
search-progress-reading = Leser katalogen: { $seen } av { $total }
search-progress-indexed =
    { $total ->
        [one] { $indexed } av { $total } bilde indeksert
       *[other] { $indexed } av { $total } bilder indeksert
    }
search-failed =
    { $n ->
        [one] { $n } bilde kunne ikke indekseres
       *[other] { $n } bilder kunne ikke indekseres
    }
search-failed-caption =
    { $n ->
        [one] Lightroom ga ingen forhåndsvisning, eller Parvel kunne ikke beskrive den. Det prøves igjen om en uke.
       *[other] Lightroom ga ingen forhåndsvisning, eller Parvel kunne ikke beskrive dem. De prøves igjen om en uke.
    }
search-retry = Prøv igjen nå
search-retry-tip = Lag og send forhåndsvisningene deres på nytt nå
search-indexing = Indeksering
search-speed = Hastighet
search-speed-gentle = Skånsom
search-speed-normal = Middels
search-speed-fast = Rask
search-speed-gentle-caption = Indekserer sakte og lar Lightroom og denne datamaskinen beholde nesten all kapasiteten sin.
search-speed-normal-caption = Indekserer i jevnt tempo mens du jobber.
search-speed-fast-caption = Indekserer så raskt som Lightroom lager forhåndsvisninger; Lightroom kan virke tregere så lenge.
search-pause-on-battery = Sett på pause ved batteridrift
search-pause-on-battery-caption = Indekseringen venter mens denne datamaskinen går på batteri.
search-lapsed = Bildesøk krever nå et abonnement. Bildene som er indeksert så langt, beholdes på denne datamaskinen; indeksering og søk fortsetter når du abonnerer.
search-lapsed-packs = Bildesøk krever nå kreditter. Bildene som er indeksert så langt, beholdes på denne datamaskinen; indeksering og søk fortsetter når du kjøper kreditter.

## Settings › Photo search: indexing with credits

search-credits = Indeksering med kreditter
search-get-credits = Få kreditter
search-get-credits-tip = Åpner kontoen din på @WEB_DOMAIN@, der du kan velge et abonnement eller oppgradere
search-credits-caption-packs =
    Bilder som gratisindeksen ikke dekker, indekseres med kredittene dine, omtrent { $credits ->
        [one] { $credits } kreditt
       *[other] { $credits } kreditter
    } per { $thousand } bilder (omtrent { $price }). Indekseringen holder av { $kept ->
        [one] { $kept } kreditt
       *[other] { $kept } kreditter
    } til redigering.
search-keep-indexing-priced = Fortsett å indeksere med kreditter, omtrent { $price }
search-keep-indexing-priced-tip = Indekserer bildene som gratisindeksen ikke dekker, med kredittene dine
search-stop-indexing-credits = Stopp indeksering med kreditter
search-stop-indexing-credits-tip = Bilder som gratisindeksen ikke dekker, venter til du starter indeksering med kreditter igjen
search-keep-indexing = Fortsett å indeksere med kreditter
search-keep-indexing-caption =
    Bilder som gratisindeksen ikke dekker, indekseres med kredittene dine, omtrent { $credits ->
        [one] { $credits } kreditt
       *[other] { $credits } kreditter
    } per { $thousand } bilder.
search-cents = { $n } cent

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer

settings-back = Tilbake
settings-back-tip = Tilbake til alle innstillinger (Esc)
settings-close = Lukk
settings-close-tip-esc = Lukk innstillingene (Esc)
settings-close-tip = Lukk innstillingene
settings-page-list = Innstillinger
settings-page-general = Generelt
settings-page-window = Vindu
settings-page-search = Bildesøk
settings-page-account = Konto
settings-footer-version = Parvel { $version }
settings-footer-quit = Avslutt Parvel
settings-footer-quit-tip = Fil › Ekstrafunksjoner for tilleggsmoduler › { $item } i Lightroom åpner det igjen

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)

settings-list-general-with-lightroom = Åpnes med Lightroom Classic
settings-list-general-by-hand = Åpnes fra Fil-menyen
settings-list-window-overlay =
    { $side ->
        [left] Over panelene, til venstre
       *[right] Over panelene, til høyre
    }
settings-list-window-sidecar =
    { $side ->
        [left] Ved Lightroom, til venstre
       *[right] Ved Lightroom, til høyre
    }
settings-list-window-free = Et fritt vindu
settings-list-account-credits = { $credits } kreditter igjen
settings-list-account-signed-in = Pålogget
settings-list-account-signing-in = Logger på…
settings-list-account-checking = Kontrollerer…
settings-list-account-unreachable = Får ikke kontakt med Parvel
settings-list-account-open = Ingen pålogging nødvendig
settings-list-account-signed-out = Ikke pålogget

## Settings › General

settings-general-starting = Oppstart
settings-general-open-with-lightroom = Åpne med Lightroom Classic
settings-general-open-with-lightroom-caption = Venter som en fane på kanten av Lightroom til du klikker på den.
settings-general-open-with-lightroom-tip = På: Tilleggsmodulen åpner Parvel som en fane på kanten av Lightroom neste gang Lightroom starter. Av: Bare Fil › Ekstrafunksjoner for tilleggsmoduler › { $item } i Lightroom åpner det.
settings-general-open-with-lightroom-tip-dev = På: Utviklingsversjonen av tilleggsmodulen åpner utviklingsappen som en fane på kanten av Lightroom neste gang Lightroom starter. Av: Bare Fil › Ekstrafunksjoner for tilleggsmoduler › { $item } i Lightroom åpner den.
settings-general-updates = Oppdateringer
settings-general-privacy = Personvern
settings-general-send-reports = Send feilrapporter
settings-general-send-reports-caption = Bare hva som gikk galt og versjonen, aldri bildene eller chattene dine.

## Settings › General › Updates: the two switches and the line under each

updater-check = Se etter nye versjoner
updater-install = Installer oppdateringer automatisk
updater-switch-failed = Kunne ikke lagre det. Prøv igjen.
updater-install-development = Bare i den installerte utgaven av Parvel.
updater-env-off = Slått av her med ZIV_TANDEL_UPDATE_CHECK.
updater-install-no-updater = Denne kopien har ingen oppdaterer: nye versjoner tilbys her for nedlasting.
updater-install-check-off = Krever «Se etter nye versjoner».
updater-install-offered = Nye versjoner tilbys her for nedlasting.
updater-install-fallback = Tilbys her for nedlasting til oppdatereren virker igjen.
updater-install-os-too-old = Den nyeste versjonen krever et nyere system enn det denne datamaskinen har.
updater-install-silent = Nye versjoner installeres av seg selv mens vinduet er lukket.
updater-check-development-on = På for denne utviklingsversjonen (ZIV_TANDEL_UPDATE_CHECK=on).
updater-check-development = En utviklingsversjon: den oppdaterer seg ikke selv.
updater-check-env-on = Slått på her med ZIV_TANDEL_UPDATE_CHECK.
updater-check-on = Parvel ser etter nye versjoner på @WEB_DOMAIN@.
updater-check-off = Parvel ser ikke etter nye versjoner.

## Settings › Account

settings-account-signed-out = Ikke pålogget
settings-account-sign-in-to-start = Logg på for å begynne å redigere.
settings-account-sign-in = Logg på
settings-account-sign-in-tip = Åpner @WEB_DOMAIN@ i nettleseren din med en kode du skal godkjenne
settings-account-sign-up = Registrer
settings-account-sign-up-tip = Åpner registreringssiden på @WEB_DOMAIN@ i nettleseren din
settings-account-both-open = Begge åpner @WEB_DOMAIN@ i nettleseren din.
settings-account-signing-in = Logger på…
settings-account-check-code = Kontroller at nettleseren din viser { $code }, og godkjenn der.
settings-account-asking-code = Ber @WEB_DOMAIN@ om en påloggingskode…
settings-account-cancel = Avbryt
settings-account-checking = Kontrollerer påloggingen…
settings-account-unreachable = Får ikke kontakt med Parvel akkurat nå
settings-account-unreachable-retry = Prøver igjen om noen sekunder…
settings-account-open = Ingen pålogging nødvendig
settings-account-open-caption = Denne serveren slipper inn denne datamaskinen uten konto.
settings-account-signed-in = Pålogget
settings-account-device-since = { $device }, pålogget { $when }
settings-account-since = Pålogget { $when }
settings-account-credits = Kreditter
settings-account-credits-left = { $credits } kreditter igjen
settings-account-buy-credits = Kjøp kreditter
settings-account-buy-credits-tip = Kontoen din på @WEB_DOMAIN@: kjøp kreditter, sett opp automatisk påfyll og se faktureringen din
settings-account-get-credits = Få kreditter
settings-account-get-credits-tip = Kontoen din på @WEB_DOMAIN@, for å velge et abonnement eller oppgradere
settings-account-account = Konto
settings-account-account-tip = Kontoen din på @WEB_DOMAIN@: abonnement, kreditter og fakturering
settings-account-devices = Enheter
settings-account-devices-tip = Datamaskinene som er pålogget kontoen din, på @WEB_DOMAIN@
settings-account-sign-out-caption = «Logg av» fjerner denne datamaskinen fra kontoen din.
settings-account-sign-out = Logg av

## Settings › Window: where the window sits

settings-window-where = Plassering
settings-window-tile-sidecar = Ved siden av
settings-window-tile-overlay = Over paneler
settings-window-tile-free = Fritt
settings-window-tile-sidecar-tip = Ved siden av Lightroom-vinduet, like høyt som panelene
settings-window-tile-overlay-tip = Inne i Lightroom-vinduet, over panelkolonnen på den siden
settings-window-tile-free-tip = Et vindu du plasserer selv
settings-window-caption = { $meaning } { $then }
settings-window-means-sidecar =
    { $side ->
        [left] Ved siden av Lightroom-vinduet, til venstre for det, slik at det beholder all plassen sin.
       *[right] Ved siden av Lightroom-vinduet, til høyre for det, slik at det beholder all plassen sin.
    }
settings-window-means-overlay =
    { $side ->
        [left] Dekker venstre panelkolonne i Lightroom.
       *[right] Dekker høyre panelkolonne i Lightroom.
    }
settings-window-means-free = Et eget vindu som du kan flytte hvor du vil.
settings-window-other-side =
    { $side ->
        [left] Ved siden av Lightroom-vinduet, til venstre for det: det er ikke plass til høyre. Dra i ytterkanten for å endre bredden.
       *[right] Ved siden av Lightroom-vinduet, til høyre for det: det er ikke plass til venstre. Dra i ytterkanten for å endre bredden.
    }
settings-window-drag = Dra i ytterkanten for å endre bredden.
settings-window-click-collapses = Klikk i Lightroom, så minimeres det til en fane.
settings-window-covers-for-now = Foreløpig dekker det panelene i Lightroom: Lightroom er i fullskjerm, eller det er ikke plass ved siden av.
settings-window-over-full-screen = Over panelene i Lightroom mens Lightroom er i fullskjerm.
settings-window-close-becomes-tab = Lukk det mens Lightroom er åpent, så blir det en fane på kanten av Lightroom.
settings-window-free-for-now = Et fritt vindu inntil videre.
settings-window-tab-needs-permission = For å bli en fane på kanten av Lightroom trengs tillatelsen Tilgjengelighet.
settings-window-needs-permission = Det krever tillatelsen Tilgjengelighet; inntil da er det et fritt vindu.
settings-window-waiting = Lightroom Classic er ikke åpent: vinduet dokkes når det er det.
settings-window-hidden = Ute av syne så lenge Lightroom-vinduet er det.
settings-window-side = Hvilken side
settings-window-side-caption = Hvilken side av Lightroom-vinduet det står på, og hvor fanen venter.
settings-window-side-left = Venstre
settings-window-side-right = Høyre
settings-window-height = Høyde
settings-window-height-free = Et fritt vindu beholder størrelsen du gir det.
settings-window-height-custom = Din egen øvre og nedre kant.
settings-window-height-panels = Like høyt som panelkolonnen i Lightroom.
settings-window-height-custom-waits = Din egen øvre og nedre kant, som endres mens Parvel står ved Lightroom Classic.
settings-window-height-panels-waits = Like høyt som panelkolonnen i Lightroom. «Tilpasset» stilles inn mens Parvel står ved Lightroom Classic.
settings-window-height-choice-panels = Lightroom-panelene
settings-window-height-choice-panels-short = Paneler
settings-window-height-choice-panels-tip = Like høyt som panelkolonnen i Lightroom
settings-window-height-choice-custom = Tilpasset
settings-window-calibrate = Kalibrer…
settings-window-calibrate-tip = Angi topp og bunn ved å dra i kantene av vinduet
settings-window-collapse = Minimer når jeg klikker i Lightroom
settings-window-collapse-over = Esc eller fanen minimerer det når som helst.
settings-window-collapse-free = Bare over panelene. Et fritt vindu minimeres med Esc eller lukkeknappen.
settings-window-collapse-beside = Bare over panelene. Esc eller fanen minimerer det her.

## The dock’s banners above the message box

dock-open-item = Åpne Parvel
dock-open-item-dev = Åpne Parvel Dev
dock-permission = For å stå ved siden av Lightroom Classic trenger Parvel tillatelsen Tilgjengelighet: slå på Parvel i Systeminnstillinger › Personvern og sikkerhet › Tilgjengelighet. Inntil da er det et fritt vindu.
dock-permission-open = Åpne Systeminnstillinger
dock-permission-free = Bruk et fritt vindu
dock-permission-not-now = Ikke nå
dock-permission-not-now-tip = Skjul Parvel inntil videre. Fil › Ekstrafunksjoner for tilleggsmoduler › { $item } i Lightroom viser det igjen
dock-closed = Lightroom Classic ble lukket. Parvel dokkes ved siden av igjen når det åpnes.
dock-closed-ok = OK
dock-calibrating = Dra øvre og nedre kant av dette vinduet slik at de står på linje med panelene i Lightroom.
dock-calibrating-done = Ferdig
dock-calibrating-reset = Nullstill
dock-calibrating-reset-tip = Følg panelene i Lightroom igjen

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)

tab-collapse = Minimer til en fane på kanten av Lightroom (Esc)
tab-show-working = Vis Parvel (arbeider…)
tab-show-unread = Vis Parvel (nytt svar)
tab-show = Vis Parvel
