# Parvels Chatfenster: die deutschen Texte.
#
# Übersetzt aus dem englischen Katalog, Meldung für Meldung, in derselben
# Reihenfolge und unter denselben Abschnittskommentaren. Die Kommentare zu
# Platz, Variablen und Lightroom-Begriffen stehen im englischen Katalog.
#
# Hausstil:
#  - Anrede: informelles „du“, klein geschrieben (du, dein, dir).
#  - Anführungszeichen: „…“; Auslassung: …; Menüebenen: ›; Zahlen in
#    einer Reihe: ·; Apostroph: ’ (selten nötig).
#  - Geschütztes Leerzeichen (U+00A0) zwischen Zahl und Einheit
#    (12 s, 50 %, 3,2 GB); nie U+2007, U+2009, U+200A oder U+202F.
#  - „Parvel“ wird nicht übersetzt und nicht gebeugt (kein „Parvels“ im
#    Text: „die Schritte von Parvel“).
#  - Lightroom-Begriffe wie im deutschen Lightroom Classic: Protokoll,
#    Virtuelle Kopie, Vorschau, Freistellen, Katalog, Sammlung, Bedienfelder,
#    Entwickeln-Modul, Datei › Zusatzmoduloptionen.
#  - Pluralformen: one und other.
#  - Kurzformen („-short“, „-shortest“) müssen kürzer sein als die längere.
#  - Die Domain der Website steht als Platzhalter zwischen zwei @-Zeichen;
#    unverändert lassen.

## Settings › General › Language

settings-general-language = Sprache
settings-general-language-caption = Das Fenster folgt der Sprache von Lightroom, außer du wählst eine aus.
settings-general-language-automatic = Automatisch — { $language }
settings-general-language-menu = Sprache des Fensters

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear

header-settings = Einstellungen
header-settings-tip-mac = Einstellungen (⌘,)
header-settings-tip-other = Einstellungen (Strg+,)
header-settings-tip-look = { $settings }: Sieh dir „{ $page }“ an
header-settings-tip-looks = { $settings }: Sieh dir „{ $first }“ und „{ $second }“ an
header-new-chat = Neuer Chat
header-new-chat-tip = Neuen Chat über das in Lightroom ausgewählte Foto beginnen
header-revert = Verwerfen
header-revert-tip = Alle Schritte von Parvel an diesem Foto zurücknehmen
header-undo = Rückgängig
header-undo-tip = Den letzten Schritt von Parvel zurücknehmen
header-no-photo = Kein Foto
header-virtual-copy = Virtuelle Kopie
header-taken = aufgenommen am { $date }
header-photo-id = Foto { $id }
header-connected = Mit Lightroom Classic verbunden
header-connected-short = Verbunden
header-no-photo-selected = Verbunden, kein Foto in Lightroom ausgewählt
header-no-photo-selected-short = Kein Foto gewählt
header-connecting = Verbindung zu Lightroom Classic…
header-connecting-short = Verbinden…
header-not-connected = Nicht mit Lightroom Classic verbunden
header-not-connected-short = Nicht verbunden

## Banners above the message box

chat-switch-pending = { $photo } wird geöffnet, sobald diese Antwort fertig ist.
chat-switch-pending-photo = Foto { $id }
chat-signed-out-why = { $why } „Anmelden“ öffnet @WEB_DOMAIN@ in deinem Browser.
chat-signed-out = Dieser Computer ist nicht angemeldet. „Anmelden“ öffnet @WEB_DOMAIN@ in deinem Browser.
chat-sign-in = Anmelden
chat-sign-up = Registrieren
chat-sign-up-tip = Öffnet die Registrierungsseite von @WEB_DOMAIN@ in deinem Browser
chat-sign-in-asking = Anmeldecode wird angefordert…
chat-sign-in-open = Öffne { $page } in deinem Browser und gib diesen Code ein:
chat-page-open = Öffne { $page } in deinem Browser.
chat-sign-in-opened = Dein Browser hat { $site } geöffnet. Prüfe, ob dort dieser Code steht, und bestätige dann:
chat-sign-in-waiting = Warten auf die Bestätigung…
chat-sign-in-open-again = Seite erneut öffnen
chat-cancel = Abbrechen
chat-unreachable = Parvel nicht erreichbar. Neuer Versuch…
chat-ok = OK
chat-update-available = Parvel { $version } ist verfügbar.
chat-not-now = Nicht jetzt
chat-download = Herunterladen
chat-download-tip = Öffnet die Download-Seite von @WEB_DOMAIN@ in deinem Browser
chat-plugin-behind = Das Parvel-Zusatzmodul in Lightroom ist älter als dieses Fenster. Starte Lightroom neu, um die Aktualisierung von Parvel abzuschließen.
chat-updating = Parvel wird aktualisiert…
chat-updating-reopens = Parvel öffnet sich von selbst wieder, sobald die neue Version installiert ist.
chat-picking = Punkte werden im Auswahlfenster markiert.
chat-picking-count =
    { $n ->
        [one] Punkte werden im Auswahlfenster markiert: bisher { $n } Punkt.
       *[other] Punkte werden im Auswahlfenster markiert: bisher { $n } Punkte.
    }
chat-picking-show = Zeigen
chat-picking-show-tip = Das Auswahlfenster nach vorne holen
chat-picking-cancel-tip = Auswahl schließen und die Punkte wiederherstellen, wie sie waren
chat-picking-done = Fertig
chat-picking-done-tip = Diese Punkte für deine nächste Nachricht behalten

## Mark points, at the left under the message box

chat-points-mark = Punkte setzen
chat-points-waiting =
    { $n ->
        [one] { $n } markierter Punkt geht mit deiner nächsten Nachricht mit
       *[other] { $n } markierte Punkte gehen mit deiner nächsten Nachricht mit
    }
chat-points-waiting-short =
    { $n ->
        [one] { $n } Punkt markiert
       *[other] { $n } Punkte markiert
    }
chat-points-remove = Markierte Punkte entfernen

## The empty chat: Parvel’s hello and things to try

chat-welcome-hello = Hallo, ich bin Parvel. Sag mir, wie dieses Foto aussehen soll, und ich nehme die Änderungen in Lightroom vor, während du zusiehst.
chat-welcome-abilities = Ich kann Licht und Farbe bearbeiten, freistellen und gerade ausrichten, den Himmel, das Motiv oder die Augen einer Person maskieren, das Foto in Schwarzweiß umwandeln oder ein anderes Profil ausprobieren. Du weißt nicht, wo du anfangen sollst? Frag mich, was ich ändern würde. Jede Änderung ist ein Schritt im Protokoll von Lightroom, und „Rückgängig“ nimmt ihn zurück.
chat-welcome-try = Probier eins davon:
chat-suggestion-brighter = Mach es heller und etwas wärmer
chat-suggestion-sky = Vertiefe das Blau des Himmels
chat-suggestion-subject = Lass das Motiv hervortreten
chat-suggestion-straighten = Richte es gerade aus und schneide etwas enger zu
chat-suggestion-black-and-white = Probier es in Schwarzweiß
chat-suggestion-what-would-you-change = Was würdest du an diesem Foto ändern?
chat-welcome-tip = Tipp: Klicke auf ein Bild im Chat, um es groß zu sehen, und markiere Punkte darauf, um nach ihrer Farbe zu fragen.

## The strength slider under Parvel’s latest edit

chat-strength = Stärke
chat-strength-less = Weniger
chat-strength-more = Mehr
chat-strength-tip = Stärke von „{ $edit }“: nach Geschmack ziehen, ohne Nachricht, ohne Credits

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover

chat-feedback-good = Gute Antwort
chat-feedback-bad = Schlechte Antwort
chat-feedback-thanks = Danke für deine Rückmeldung
chat-feedback-text-hint = Was lief schief? (optional)
chat-feedback-send = Senden
chat-feedback-close = Schließen

## The message box

chat-hint-signed-out = Melde dich an, um mit Parvel zu chatten
chat-hint = Bitte Parvel, dieses Foto zu bearbeiten, oder frag etwas dazu
chat-hint-waiting = Warten auf ein Foto…
chat-send = Senden
chat-stop = Stopp

## Errors in the chat

chat-error-updating-itself = Diese Version von Parvel braucht ein Update. Sie aktualisiert sich gerade selbst und öffnet sich gleich wieder.
chat-error-get-credits = Credits holen
chat-error-buy-credits = Credits kaufen
chat-error-try-again = Wiederholen

## Pictures in the chat

chat-thumb-tip = Klicken, um es groß zu sehen
chat-image-missing = (Bild nicht verfügbar)
chat-crop-whole = Das ganze Bild, aktuelle Freistellung umrandet
chat-crop-proposal = Freistellungsvorschlag (nicht angewendet)

## Questions (a dialog over the chat)

chat-confirm-revert-title = Alle Schritte von Parvel verwerfen?
chat-confirm-revert-body =
    { $steps ->
        [one] Damit wird das Foto auf den Stand vor dem ersten Schritt von Parvel zurückgesetzt ({ $steps } Schritt). Das Protokoll von Lightroom hält alles fest.
       *[other] Damit wird das Foto auf den Stand vor dem ersten Schritt von Parvel zurückgesetzt ({ $steps } Schritte). Das Protokoll von Lightroom hält alles fest.
    }
chat-confirm-revert = Verwerfen
chat-confirm-revert-anyway-title = Trotzdem verwerfen?
chat-confirm-undo-anyway-title = Trotzdem rückgängig machen?
chat-confirm-changed-by-hand = Das Foto wurde seit dem letzten Schritt von Parvel von Hand geändert ({ $settings }). Wenn du fortfährst, geht diese Änderung verloren.
chat-confirm-revert-anyway = Trotzdem verwerfen
chat-confirm-undo-anyway = Trotzdem rückgängig
chat-confirm-sign-out-title = Abmelden?
chat-confirm-sign-out-shared = Dieser Computer ist mit einem gemeinsamen Token angemeldet. Abmelden entfernt ihn von diesem Computer; „Anmelden“ stellt ihn wieder her.
chat-confirm-sign-out-body = Dieser Computer ist angemeldet. Abmelden entfernt die Anmeldung von diesem Computer und von @WEB_DOMAIN@; „Anmelden“ stellt sie wieder her.
chat-confirm-sign-out-body-device = Dieser Computer ({ $device }) ist angemeldet. Abmelden entfernt die Anmeldung von diesem Computer und von @WEB_DOMAIN@; „Anmelden“ stellt sie wieder her.
chat-confirm-sign-out-body-email = Dieser Computer ist als { $email } angemeldet. Abmelden entfernt die Anmeldung von diesem Computer und von @WEB_DOMAIN@; „Anmelden“ stellt sie wieder her.
chat-confirm-sign-out-body-device-email = Dieser Computer ({ $device }) ist als { $email } angemeldet. Abmelden entfernt die Anmeldung von diesem Computer und von @WEB_DOMAIN@; „Anmelden“ stellt sie wieder her.
chat-confirm-sign-out = Abmelden
chat-confirm-cancel = Abbrechen

## The large view: an image of the chat open large

viewer-title-with-message = Mit deiner Nachricht gesendetes Bild
viewer-title-with-search = Mit deiner Suche gesendetes Bild
viewer-title-your-points = Deine Punkte
viewer-title-measured = Hier gemessen
viewer-title-mark-points = Punkte setzen
viewer-title-close-up = Nahansicht { $n }
viewer-title-image = Bild
viewer-back = Zurück
viewer-back-tip = Zurück zum Chat (Esc)
viewer-mark-points = Punkte setzen
viewer-mark-points-tip = Punkte auf diesem Bild setzen, um nach ihrer Farbe zu fragen
viewer-image = Das Bild
viewer-image-not-loaded = Das Bild konnte nicht geladen werden.
viewer-overview = Übersicht über das ganze Bild
viewer-zoom-fit = Ganz
viewer-zoom-fit-tip = Ganzes Bild einpassen (Z oder ⌘0 / Strg+0)
viewer-zoom-1-tip = Ein Bildpixel pro Punkt, so wie der Agent misst (Z)
viewer-zoom-2-tip = Zwei Punkte pro Pixel
viewer-zoom-4-tip = Vier Punkte pro Pixel, die stärkste Vergrößerung

## The point picker (the large view with a list of points)

picker-cancel = Abbrechen
picker-cancel-tip = Punkte wiederherstellen, wie sie waren (Esc)
picker-done = Fertig
picker-done-tip = Diese Punkte für deine nächste Nachricht behalten (Eingabetaste)
picker-clear-all = Alle löschen
picker-clear-all-tip = Alle Punkte entfernen
picker-guidance-first =
    { $max ->
        [one] Klicke ins Foto, um bis zu { $max } Punkt zu markieren.
       *[other] Klicke ins Foto, um bis zu { $max } Punkte zu markieren.
    }
picker-guidance-first-short = Klicke ins Foto, um Punkte zu setzen.
picker-count =
    { $max ->
        [one] { $n } von { $max } Punkt.
       *[other] { $n } von { $max } Punkten.
    }
picker-guidance-add = { $count } Klicke ins Foto, um einen hinzuzufügen; zieh einen Punkt, um ihn zu verschieben, klicke ihn an, um ihn zu entfernen.
picker-guidance-add-move = { $count } Klicken fügt hinzu, Ziehen verschiebt einen Punkt.
picker-guidance-add-short = { $count } Klick fügt hinzu, Klick auf Punkt entfernt.
picker-guidance-full = { $count } Zieh einen Punkt, um ihn zu verschieben, klicke ihn an, um ihn zu entfernen.
picker-guidance-full-short = { $count } Punkt anklicken entfernt ihn.
picker-empty = Hier erscheinen ihre Messwerte. „Fertig“ behält die Punkte für deine nächste Nachricht.
picker-replaces =
    { $n ->
        [one] Punkte, die du hier setzt, ersetzen den { $n } Punkt, der auf einem anderen Bild wartet.
       *[other] Punkte, die du hier setzt, ersetzen die { $n } Punkte, die auf einem anderen Bild warten.
    }
picker-no-reading = Kein Messwert: Das Bild war nicht lesbar
picker-remove-point = Punkt { $n } entfernen

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)

reading-line = { $label }: L { $l } a { $a } b { $b }, sRGB { $red } { $green } { $blue }
reading-line-flagged = { $reading } ({ $flags })
reading-flag-uneven = ungleichmäßig
reading-flag-clipped = beschnitten
reading-flag-beyond-srgb = außerhalb sRGB
reading-flag-separator = { ", " }
reading-flags = ({ $flags })
reading-column-l = L
reading-column-a = a
reading-column-b = b
reading-column-srgb = sRGB
reading-point = Punkt { $n }
reading-here = hier
reading-measured = Gemessen – { $spots }
reading-your-points = Dein { $spots }
reading-spot-separator = { "; " }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)

status-reading-photo = Foto wird gelesen
status-unchanged = Seit dem letzten Rendern unverändert; kein neues Rendern
status-rendering = Foto wird gerendert
status-preview-out-of-date = Die Vorschau von Lightroom ist veraltet; unverändert gesendet
status-no-preview = Lightroom hat keine Vorschau des Fotos; nichts gesendet
status-rendering-full-size-again = Foto wird für einen erneuten genaueren Blick in voller Größe gerendert
status-rendered = Gerendert: { $width }x{ $height }, Quelle: { $source }, in { $seconds } s
status-rendered-converted = Gerendert: { $width }x{ $height }, Quelle: { $source }, in { $seconds } s, { $colour }
status-rendered-from-preview = Vorschau ({ $width }x{ $height })
status-rendered-from-export = Export
status-rendered-from-export-because = Export (Vorschau: { $why })
status-rendered-colour = von { $profile } in sRGB umgewandelt
status-computing-ai-selection = Lightroom berechnet die KI-Auswahl
status-rendering-to-measure = Foto wird zum Messen gerendert
status-rendering-to-compare = Foto wird zum Vergleichen gerendert
status-rendering-full-size = Foto wird in voller Größe gerendert
status-crop-drawn = Freistellung auf dem Bild davor eingezeichnet: { $path }
catalog-searching = Katalog wird durchsucht…
catalog-going-back = Zurück zu den Fotos vor der Suche…

## The chat: one line per thing the agent did (a full line of the chat, wraps)

step-applied = Angewendet: { $name } ({ $changes })
step-applied-unlisted = Angewendet: { $name }
step-changes-separator = { ", " }
step-not-applied = Nicht angewendet: { $why }
step-not-measured = Nicht gemessen: { $why }
step-profile-groups = Profilgruppen aufgelistet
step-profiles = Nach Profilen zu „{ $query }“ gesucht
step-searched-nothing = Katalog durchsucht: keine Treffer
step-searched-shown =
    Katalog durchsucht: { $n ->
        [one] { $n } Foto
       *[other] { $n } Fotos
    }, angezeigt in „{ $collection }“
step-searched-not-shown =
    Katalog durchsucht: { $n ->
        [one] { $n } Foto
       *[other] { $n } Fotos
    }, nicht angezeigt
step-searched = Katalog durchsucht
step-returned = Zurück zu dem, was Lightroom vor der Suche gezeigt hat
step-described-search-off = Fotosuche ist aus: keine Beschreibung gelesen
step-described-needs-purchase = Fotosuche öffnet sich nach dem Kauf von Credits: keine Beschreibung gelesen
step-described-needs-plan = Fotosuche gehört zu einem Abo: keine Beschreibung gelesen
step-described-this = Beschreibung dieses Fotos aus der Fotosuche gelesen
step-described-photo = Beschreibung von Foto { $id } aus der Fotosuche gelesen
step-not-described-this = Die Fotosuche hat noch keine Beschreibung dieses Fotos
step-not-described-photo = Die Fotosuche hat noch keine Beschreibung von Foto { $id }
step-described = Beschreibung aus der Fotosuche gelesen
step-looked-up = „{ $query }“ in der Hilfe von Lightroom nachgeschlagen
step-looked-up-nothing = „{ $query }“ in der Hilfe von Lightroom nachgeschlagen: keine Treffer
step-compared = Foto mit dem Original vor der ersten Bearbeitung von Parvel verglichen
step-nothing-to-compare = Nichts zu vergleichen: Keine Bearbeitung von Parvel ist aktiv
step-looked-closer = Genauer hingesehen: { $view }
step-looked-closer-two = Genauer hingesehen: { $first } und { $second }
step-looked-closer-separator = { " und " }
step-level = Gerade Linien gemessen: { $lines }
step-level-none = Gerade Linien gemessen: keine gefunden
step-level-separator = { "; " }
step-level-colour =
    { $colour ->
        [red] Rot
        [yellow] Gelb
        [cyan] Cyan
        [magenta] Magenta
        [lime] Hellgrün
        [orange] Orange
       *[white] Weiß
    }
step-level-is-level = { $colour } ist waagerecht
step-level-is-plumb = { $colour } ist senkrecht
step-level-falls = { $colour } fällt nach rechts um { $degrees }° ab
step-level-rises = { $colour } steigt nach rechts um { $degrees }° an
step-level-leans-right = { $colour } neigt sich um { $degrees }° nach rechts
step-level-leans-left = { $colour } neigt sich um { $degrees }° nach links

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)

caption-with-your-message = Mit deiner Nachricht
caption-sent-with-search = Mit deiner Suche gesendet
caption-after = Nach „{ $name }“
caption-after-an-apply = Nach einer Bearbeitung
caption-original = Vor der ersten Bearbeitung von Parvel
caption-now = Jetzt
caption-closer = „{ $label }“ bei { $zoom } %
caption-level = Die gemessenen geraden Linien, neben jeder eine gestrichelte Waagerechte oder Senkrechte
caption-after-undo = Nach dem Rückgängigmachen
caption-after-revert = Nach dem Verwerfen
caption-photo-now = Das Foto jetzt

## The chat: notes (a full line of the chat, wraps)

note-undid = Rückgängig gemacht: { $names }.
note-undid-name = „{ $name }“
note-names-separator = { ", " }
note-reverted = Alle Schritte von Parvel verworfen ({ $names }).
note-switched = Chat zu { $photo } gewechselt.
note-not-saving-disk-full = Dein Datenträger ist voll, deshalb wird dieser Chat nicht gespeichert. Das Bearbeiten geht weiter; gib etwas Speicher frei, damit deine nächsten Chats erhalten bleiben.
note-not-saving = Dieser Chat kann nicht gespeichert werden und ist beim nächsten Mal nicht mehr da. Das Bearbeiten geht weiter.
note-undo-not-saved-disk-full = Dein Datenträger ist voll, deshalb kann Parvel das Rückgängigmachen für diese Bearbeitung nicht sichern und hat sie nicht ausgeführt. Gib etwas Speicher frei und versuch es noch einmal.
note-undo-not-saved = Parvel konnte das Rückgängigmachen für diese Bearbeitung nicht sichern und hat sie deshalb nicht ausgeführt. Versuch es noch einmal.
note-journal-damaged = Der Rückgängig-Verlauf von Parvel für dieses Foto war beschädigt und wurde zurückgesetzt. Das Protokoll von Lightroom enthält weiterhin jeden Schritt.
note-hand-edit = Du hast das Foto seit dieser Bearbeitung in Lightroom geändert, deshalb lässt sich ihre Stärke hier nicht mehr ändern.
note-render-stale = Die Vorschau von Lightroom für dieses Foto ist veraltet, deshalb rendert Parvel es exakt, was jedes Mal einen Schritt „Exportieren“ im Protokoll des Fotos hinzufügt. Wähle in Lightroom ein anderes Foto und dann wieder dieses aus, um das zu beheben.
note-preview-blank = Die Vorschau von Lightroom für dieses Foto ist leer, deshalb rendert Parvel das Foto selbst, was jedes Mal einen Schritt „Exportieren“ im Protokoll des Fotos hinzufügt. Um die Vorschau von Lightroom zu reparieren, wähle im Bibliothek-Modul Bibliothek › Vorschauen › Standardvorschauen erstellen.
note-low-disk-renders = Dein Datenträger „{ $drive }“ ist fast voll ({ $free } frei). Lightroom kann erst wieder Vorschauen deiner Fotos erstellen, wenn mehr Platz da ist: Gib etwas Speicher frei.
note-low-disk = Dein Datenträger „{ $drive }“ ist fast voll ({ $free } frei). Lightroom braucht Platz, um Vorschauen deiner Fotos zu erstellen: Gib etwas Speicher frei, bevor du bearbeitest.
disk-size-megabytes = { $size } MB
disk-size-gigabytes = { $size } GB
note-analysis-kept =
    Lightroom hat seine Analysedaten für { $what ->
        [upright] Upright
        [lens-profile] das Objektivprofil
       *[both] Upright und das Objektivprofil
    } im Foto behalten (sie lassen sich außerhalb von Lightroom nicht entfernen); die Einstellung ist wieder aus und das Bild ist unverändert, geprüft an einem Rendering von vorher.
note-ai-elsewhere = Beim Berechnen dieser Maske hat Lightroom auch andere KI-Ergebnisse im Foto aktualisiert: { $results }.
note-ai-elsewhere-separator = { "; " }
note-points-unmeasured =
    { $n ->
        [one] Dein markierter Punkt wurde nicht gesendet: Er ließ sich nicht messen ({ $error }). Setze ihn auf dem neuesten Bild neu.
       *[other] Deine { $n } markierten Punkte wurden nicht gesendet: Sie ließen sich nicht messen ({ $error }). Setze sie auf dem neuesten Bild neu.
    }
note-points-image-too-old =
    { $n ->
        [one] Dein markierter Punkt wurde nicht gesendet: Das Bild, auf dem er gesetzt wurde, ist zu alt, um zu prüfen, ob er noch auf dieselbe Stelle zeigt. Setze ihn auf dem neuesten Bild neu.
       *[other] Deine { $n } markierten Punkte wurden nicht gesendet: Das Bild, auf dem sie gesetzt wurden, ist zu alt, um zu prüfen, ob sie noch auf dieselben Stellen zeigen. Setze sie auf dem neuesten Bild neu.
    }
note-points-framing-changed =
    { $n ->
        [one] Dein markierter Punkt wurde nicht gesendet: Der Bildausschnitt des Fotos hat sich seit dem Bild geändert, auf dem er gesetzt wurde (Freistellung, Transformieren oder Ausrichtung). Setze ihn auf dem neuesten Bild neu.
       *[other] Deine { $n } markierten Punkte wurden nicht gesendet: Der Bildausschnitt des Fotos hat sich seit dem Bild geändert, auf dem sie gesetzt wurden (Freistellung, Transformieren oder Ausrichtung). Setze sie auf dem neuesten Bild neu.
    }

## The chat: how a turn ended without an answer (a full line of the chat, wraps)

ended-call-cap = Hier angehalten: Eine Nachricht kann nur eine begrenzte Zahl von Schritten auslösen. Schick eine weitere, um weiterzumachen.
ended-cancelled = Angehalten.
ended-refused = Dabei kann Parvel nicht helfen: { $explanation }
ended-refused-plain = Dabei kann Parvel nicht helfen.
ended-truncated = Die Antwort wurde abgeschnitten, bevor sie fertig war. Versuch es noch einmal oder bitte um weniger auf einmal.
ended-server-failed = Angehalten: Etwas ist schiefgelaufen.
ended-failed = Angehalten: { $why }
ended-out-of-credits = Angehalten: Du hast keine Credits mehr.
ended-out-of-credits-buy = Angehalten: Du hast keine Credits mehr. Credits kaufen unter { $url }
ended-paused-limit-buy = Angehalten: Die Auto-Aufladung hat das Limit dieses Monats erreicht. Credits kaufen unter { $url }
ended-card-declined-buy = Angehalten: Deine Karte wurde abgelehnt, deshalb wurden keine Credits hinzugefügt. Credits kaufen unter { $url }
ended-reload-pending = Angehalten: Credits sind unterwegs; versuch es gleich noch einmal.
ended-out-of-credits-plan = Angehalten: Du hast keine Credits mehr. Wähle ein Abo oder ein Upgrade unter { $url }

### Errors, the account, credits and billing.

## Errors: a red row in the chat (with Try again where it helps), or the line under the header when Lightroom cannot be reached. Whole sentences; the row wraps

error-ai-update-pending = Lightroom hat keine brauchbare Vorschau dieses Fotos, und bei einem exakten Rendern würde es zuerst verlangen, die KI-Bearbeitungen des Fotos zu aktualisieren. Aktualisiere sie mit den kreisenden Pfeilen am Ende der Werkzeugleiste im Entwickeln-Modul oder wähle in Lightroom ein anderes Foto und dann wieder dieses aus; versuch es danach noch einmal.
error-unreachable = Parvel ist gerade nicht erreichbar. Prüfe deine Internetverbindung und versuch es dann noch einmal.
error-server-slow = Parvel hat nicht rechtzeitig geantwortet. Prüfe deine Internetverbindung und versuch es dann noch einmal.
error-call-in-progress = Parvel schließt noch deine letzte Anfrage ab. Versuch es in einer Minute noch einmal.
error-unsupported-client = Diese Version von Parvel braucht ein Update.
error-out-of-credits = Du hast keine Credits mehr. Wähle auf @WEB_DOMAIN@ ein Abo oder ein Upgrade und versuch es dann noch einmal.
error-not-signed-in = Dieser Computer ist nicht angemeldet. Melde dich an und versuch es dann noch einmal.
error-busy = Parvel ist gerade ausgelastet. Versuch es in einer Minute noch einmal.
error-sign-in-unchecked = Parvel konnte deine Anmeldung gerade nicht prüfen. Versuch es in einer Minute noch einmal.
error-cannot-take = Parvel konnte diese Anfrage nicht annehmen. Beginne einen neuen Chat oder bitte um weniger auf einmal.
error-server-failed = Bei Parvel ist etwas schiefgelaufen. Versuch es gleich noch einmal.
error-crashed = In Parvel ist etwas schiefgelaufen. Versuch es noch einmal oder beginne einen neuen Chat.
error-disk-full = Dein Datenträger ist voll. Gib etwas Speicher frei und versuch es dann noch einmal.
error-low-disk = Dein Datenträger „{ $drive }“ ist fast voll ({ $free } frei). Lightroom kann erst wieder Vorschauen deiner Fotos erstellen, wenn mehr Platz da ist: Gib etwas Speicher frei und versuch es dann noch einmal.
error-window-behind = Diese Version von Parvel ist älter als ihr Zusatzmodul in Lightroom und braucht ein Update.
error-restart-lightroom = Starte Lightroom neu, um die Aktualisierung von Parvel abzuschließen.
error-no-bridge = Lightroom Classic läuft nicht, oder das Parvel-Zusatzmodul ist nicht aktiviert.
error-not-answering = Das Parvel-Zusatzmodul in Lightroom antwortet nicht. Wenn Lightroom beschäftigt ist, warte einen Moment; sonst lade das Zusatzmodul neu (Datei › Zusatzmodul-Manager).
error-no-target-photo = In Lightroom ist kein Foto ausgewählt. Wähle eins aus und versuch es noch einmal.
error-could-not-read = Das Foto konnte nicht gelesen werden. Stelle sicher, dass Lightroom Classic läuft, ein Foto ausgewählt ist und du im Entwickeln-Modul bist.
error-original-missing = Lightroom findet die Originaldatei dieses Fotos nicht, deshalb kann Parvel es weder sehen noch bearbeiten. Liegt sie auf einem nicht angeschlossenen Laufwerk, schließ es an; oder erstelle eine Smart-Vorschau (Bibliothek › Vorschauen › Smart-Vorschauen erstellen), um ohne das Original zu bearbeiten.
error-lightroom = Lightroom konnte die Anfrage nicht ausführen: { $detail }
error-other = Etwas ist schiefgelaufen: { $detail }
error-stale-image = Das Bild von Lightroom für dieses Foto ist veraltet, und Parvel konnte es nicht exakt rendern. Wähle in Lightroom ein anderes Foto und dann wieder dieses aus, und versuch es noch einmal.
error-stale-image-ai = Das Bild von Lightroom für dieses Foto ist veraltet, und bei einem exakten Rendern würde Lightroom zuerst verlangen, die KI-Bearbeitungen des Fotos zu aktualisieren. Wähle in Lightroom ein anderes Foto und dann wieder dieses aus und versuch es noch einmal. Wenn du die KI-Bearbeitungen aktualisierst (die kreisenden Pfeile am Ende der Werkzeugleiste im Entwickeln-Modul), kann Parvel es ebenfalls exakt rendern.
error-other-photo = In Lightroom ist ein anderer Katalog geöffnet, deshalb ist das Foto dieses Chats dort nicht vorhanden. Wähle ein Foto aus, um weiterzumachen.
error-updating-itself = Parvel aktualisiert sich gerade selbst und öffnet sich gleich wieder.
error-needs-update = Diese Version von Parvel braucht ein Update. „Herunterladen“ öffnet @WEB_DOMAIN@, wo du die neueste Version bekommst.
error-signed-out-by-server = Der Server von Parvel hat diesen Computer abgemeldet.
error-snapshot-failed = Es konnte kein Bild des Fotos zum Setzen von Punkten erstellt werden. { $error }
error-strength-failed = Die Stärke konnte nicht geändert werden: { $error }
error-undo-failed = Rückgängigmachen fehlgeschlagen: { $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)

state-waiting = Warten auf Parvel… { $seconds } s
state-opening = Foto wird geöffnet…
state-restoring = Foto wird wiederhergestellt…
state-rendering = Foto wird aus Lightroom geholt…
state-stopping = Wird angehalten…
state-starting = Wird gestartet…
state-thinking = Denkt nach…
state-writing = Schreibt…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own

state-server-tag-dev-host = Entw. · { $host }
state-server-tag-dev = Entw.
state-server-tag-dev-tip = Entwicklungs-Build: Einstellungen in „{ $folder }“, Server { $server }
state-server-tag-other-tip = Server { $server }, nicht der eigene dieses Builds ({ $default })

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)

credits-footer-dollars = { $dollars } in diesem Fenster
credits-footer-spent = { $spent } Credits in diesem Fenster
credits-footer-used = { $spent } Credits verbraucht
credits-footer-spent-left = { $spent } Credits in diesem Fenster · { $left } übrig
credits-footer-left = { $left } Credits übrig
credits-footer-balance = { $left } Credits

## The footer credits’ tooltip

credits-tip-auto-reload = Auto-Aufladung: { $auto_reload }.
credits-tip-plan-until = Abo { $plan }. Die Credits dieses Monats gelten bis { $day }.
credits-tip-plan = Abo { $plan }.
credits-tip-no-plan-until = Noch kein Abo: Wähle eins auf { $site }. Die Credits dieses Monats gelten bis { $day }.
credits-tip-no-plan = Noch kein Abo: Wähle eins auf { $site }.

## Settings › Account: the account’s facts, label and value (labels about 14 characters)

account-row-signed-in = Angemeldet
account-row-email = E-Mail
account-row-device = Gerät
account-row-plan = Abo
account-row-credits = Guthaben
account-row-auto-reload = Auto-Aufladung
account-row-month-ends = Monatsende
account-row-version = App-Version
account-shared-token = mit gemeinsamem Token (ohne Konto)
account-plan-none = Noch keins
account-credits-left = { $credits } übrig

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)

account-signed-in-just-now = gerade eben
account-signed-in-minutes =
    { $n ->
        [one] vor { $n } Minute
       *[other] vor { $n } Minuten
    }
account-signed-in-hours =
    { $n ->
        [one] vor { $n } Stunde
       *[other] vor { $n } Stunden
    }
account-signed-in-days =
    { $n ->
        [one] vor { $n } Tag
       *[other] vor { $n } Tagen
    }
account-signed-in-on = am { $day }

## Notes about signing in and out, above the message box until dismissed

account-signed-in = Angemeldet.
account-signed-in-as = Angemeldet als { $email }.
account-signed-in-warning = Angemeldet. { $warning }
account-signed-in-as-warning = Angemeldet als { $email }. { $warning }
account-not-saved = Die Anmeldung konnte nicht gespeichert werden ({ $error }); sie gilt, bis Parvel geschlossen wird.
account-nowhere-to-save = Die Anmeldung konnte nicht gespeichert werden (Parvel hat hier keinen Einstellungsordner); sie gilt, bis Parvel geschlossen wird.
account-server-refuses = Der Server von Parvel ({ $server }) akzeptiert die Anmeldung von { $web } nicht.
account-not-removed = Die Anmeldung konnte nicht aus { $error } entfernt werden.
account-sign-in-unreachable = @WEB_DOMAIN@ war nicht erreichbar ({ $why }).
account-sign-in-expired = Der Anmeldecode ist abgelaufen, bevor er bestätigt wurde. Melde dich erneut an, um einen neuen Code zu bekommen.
account-sign-in-denied = Die Anmeldung wurde nicht bestätigt.
account-sign-in-invalid = Der Anmeldecode wurde nicht akzeptiert. Melde dich erneut an, um einen neuen Code zu bekommen.
account-sign-in-too-many =
    Von dieser Adresse wurden zu viele Anmeldecodes angefordert; versuch es in { $minutes ->
        [one] { $minutes } Minute
       *[other] { $minutes } Minuten
    } noch einmal.
account-sign-in-too-many-later = Von dieser Adresse wurden zu viele Anmeldecodes angefordert; versuch es später noch einmal.
account-sign-in-failed = Die Anmeldung ist fehlgeschlagen: { $why }.
account-sign-in-cancelled = Die Anmeldung wurde abgebrochen.
account-site-unreachable = die Website war nicht erreichbar
account-not-revoked = Die Anmeldung wurde auf @WEB_DOMAIN@ nicht widerrufen ({ $why }): Sie gilt, bis du diesen Computer unter { $page } abmeldest.
account-signed-out-problems = Hier abgemeldet. { $problems }

## Money and credit packs (credits bought in packs, with auto-reload)

billing-money-cents = { $dollars }
billing-auto-reload-on = An: { $reload } unter { $threshold } Credits, { $reloaded } von { $limit } in diesem Monat
billing-auto-reload-paused = Pausiert beim Monatslimit von { $limit }
billing-auto-reload-declined = Karte abgelehnt
billing-auto-reload-off = Aus

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words

billing-out-of-credits = Du hast keine Credits mehr.
billing-limit-reached-amount = Die Auto-Aufladung hat das Monatslimit von { $limit } erreicht.
billing-limit-reached = Die Auto-Aufladung hat das Limit dieses Monats erreicht.
billing-card-declined = Deine Karte wurde abgelehnt, deshalb wurden keine Credits hinzugefügt.
billing-reload-pending = Credits sind unterwegs; versuch es gleich noch einmal.
billing-buy-then-try = { $sentence } „Credits kaufen“ öffnet { $site }; versuch es danach noch einmal.
billing-buy = { $sentence } „Credits kaufen“ öffnet { $site }.
billing-plans-chat =
    { $plan ->
        [none] Du hast keine Credits mehr. „Credits holen“ öffnet { $site }, wo du ein Abo wählen kannst. Versuch es danach noch einmal.
        [plan] Du hast die Credits dieses Monats verbraucht. „Credits holen“ öffnet { $site }, wo du jetzt für mehr upgraden kannst. Versuch es danach noch einmal.
       *[unknown] Du hast keine Credits mehr. „Credits holen“ öffnet { $site }, wo du ein Abo oder ein Upgrade wählen kannst. Versuch es danach noch einmal.
    }
billing-plans-note =
    { $plan ->
        [none] Du hast keine Credits mehr. „Credits holen“ öffnet { $site }, wo du ein Abo wählen kannst.
        [plan] Du hast die Credits dieses Monats verbraucht. „Credits holen“ öffnet { $site }, wo du jetzt für mehr upgraden kannst.
       *[unknown] Du hast keine Credits mehr. „Credits holen“ öffnet { $site }, wo du ein Abo oder ein Upgrade wählen kannst.
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)

billing-row-price = Preis
billing-row-catalog = Dieser Katalog
billing-row-credits = Deine Credits
billing-per-thousand = Etwa { $credits ->
        [one] { $credits } Credit
       *[other] { $credits } Credits
    } pro { $photos } Fotos (etwa { $price }).
billing-catalog-not-counted = Nicht gezählt: Lightroom Classic ist nicht geöffnet.
billing-catalog-counting = Fotos werden gezählt…
billing-catalog-none = Noch keine Fotos.
billing-catalog-all-free =
    { $photos ->
        [one] { $photos } Foto, ganz im Gratis-Index enthalten.
       *[other] { $photos } Fotos, alle im Gratis-Index enthalten.
    }
billing-catalog-photos =
    { $photos ->
        [one] { $photos } Foto.
       *[other] { $photos } Fotos.
    }
billing-catalog-beyond =
    { $photos ->
        [one] { $photos } Foto, davon { $paid } über den Gratis-Index hinaus: etwa { $credits ->
            [one] { $credits } Credit
           *[other] { $credits } Credits
        } (etwa { $price }).
       *[other] { $photos } Fotos, davon { $paid } über den Gratis-Index hinaus: etwa { $credits ->
            [one] { $credits } Credit
           *[other] { $credits } Credits
        } (etwa { $price }).
    }
billing-catalog-cost =
    { $photos ->
        [one] { $photos } Foto: etwa { $credits ->
            [one] { $credits } Credit
           *[other] { $credits } Credits
        } (etwa { $price }).
       *[other] { $photos } Fotos: etwa { $credits ->
            [one] { $credits } Credit
           *[other] { $credits } Credits
        } (etwa { $price }).
    }
billing-credits-enough = { $have ->
        [one] { $have } Credit
       *[other] { $have } Credits
    }, genug für diesen Katalog.
billing-credits-reloads =
    { $reloads ->
        [one] { $have ->
            [one] { $have } Credit
           *[other] { $have } Credits
        }. Mit Auto-Aufladung etwa { $reloads } Aufladung von { $reload }.
       *[other] { $have ->
            [one] { $have } Credit
           *[other] { $have } Credits
        }. Mit Auto-Aufladung etwa { $reloads } Aufladungen von je { $reload }.
    }
billing-credits-pauses-limit =
    { $needed ->
        [one] { $have ->
            [one] { $have } Credit
           *[other] { $have } Credits
        }. Dieser Katalog braucht etwa { $needed } Aufladung; das Limit ist { $limit } im Monat, deshalb pausiert die Indexierung bei etwa { $photos } Fotos, bis du die Auto-Aufladung fortsetzt.
       *[other] { $have ->
            [one] { $have } Credit
           *[other] { $have } Credits
        }. Dieser Katalog braucht etwa { $needed } Aufladungen; das Limit ist { $limit } im Monat, deshalb pausiert die Indexierung bei etwa { $photos } Fotos, bis du die Auto-Aufladung fortsetzt.
    }
billing-credits-pauses-left =
    { $needed ->
        [one] { $have ->
            [one] { $have } Credit
           *[other] { $have } Credits
        }. Dieser Katalog braucht etwa { $needed } Aufladung; in diesem Monat sind noch { $left } möglich, deshalb pausiert die Indexierung bei etwa { $photos } Fotos, bis du die Auto-Aufladung fortsetzt.
       *[other] { $have ->
            [one] { $have } Credit
           *[other] { $have } Credits
        }. Dieser Katalog braucht etwa { $needed } Aufladungen; in diesem Monat sind noch { $left } möglich, deshalb pausiert die Indexierung bei etwa { $photos } Fotos, bis du die Auto-Aufladung fortsetzt.
    }
billing-credits-keeps = { $have ->
        [one] { $have } Credit
       *[other] { $have } Credits
    }. Die Indexierung behält { $keep ->
        [one] { $keep } Credit
       *[other] { $keep } Credits
    } fürs Bearbeiten zurück und geht weiter, sobald du mehr kaufst.
billing-credits-covers = { $have ->
        [one] { $have } Credit
       *[other] { $have } Credits
    }, genug für etwa { $photos } Fotos. Danach pausiert die Indexierung und behält { $keep ->
        [one] { $keep } Credit
       *[other] { $keep } Credits
    } fürs Bearbeiten zurück, bis du mehr kaufst.
billing-start-indexing = Indexierung starten
billing-start-indexing-price = Indexierung starten, etwa { $price }

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)

search-time-under-minute = unter einer Minute
search-time-minutes =
    { $n ->
        [one] etwa { $n } Minute
       *[other] etwa { $n } Minuten
    }
search-time-hours =
    { $n ->
        [one] etwa { $n } Stunde
       *[other] etwa { $n } Stunden
    }
search-time-days =
    { $n ->
        [one] etwa { $n } Tag
       *[other] etwa { $n } Tage
    }

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)

search-sentence-off = Die Fotosuche ist aus.
search-sentence-not-signed-in = Die Indexierung wartet, bis dieser Computer angemeldet ist.
search-sentence-no-catalog = Warten auf Lightroom Classic.
search-sentence-updating = Der Index wird nach einem Update von Parvel aktualisiert. Das dauert einmalig etwa eine Minute.
search-sentence-crashed = Die Indexierung wurde wegen eines internen Fehlers angehalten. Sie startet in einer Minute neu.
search-sentence-crashed-stopped = Die Indexierung wurde wegen eines internen Fehlers angehalten. Sie startet neu, wenn Parvel das nächste Mal geöffnet wird.
search-sentence-scanning = Dein Katalog wird gelesen. Danach beginnt die Indexierung.
search-sentence-indexing = Indexierung im Hintergrund.
search-sentence-up-to-date = Auf dem neuesten Stand.
search-sentence-needs-plan = Pausiert: Die Fotosuche gehört zu einem Abo.
search-sentence-needs-purchase = Pausiert: Die Fotosuche öffnet sich, sobald du Credits gekauft hast.
search-sentence-paused-battery = Pausiert, solange der Computer mit Akku läuft.
search-sentence-paused-agent-turn = Pausiert, solange Parvel arbeitet.
search-sentence-paused-point-picker = Pausiert, solange du Punkte setzt.
search-sentence-paused-lightroom-busy = Pausiert, solange Lightroom mit eigener Arbeit beschäftigt ist; alle paar Minuten wird erneut nachgesehen.
search-sentence-paused-lightroom-closed = Pausiert, bis Lightroom Classic geöffnet ist.
search-sentence-paused-by-you = Von dir pausiert.
search-sentence-paused-server = Kurz pausiert: Parvel ist ausgelastet.
search-sentence-paused-low-disk = Pausiert, solange der Datenträger fast voll ist.
search-sentence-paused-lightroom-memory = Pausiert, solange Lightroom viel Arbeitsspeicher belegt (ein Neustart von Lightroom gibt ihn frei).
search-sentence-paused-window-closed = Pausiert, solange dieses Fenster geschlossen ist.
search-sentence-free-index-used = Dein Gratis-Index ist aufgebraucht.
search-sentence-free-index-other-catalog = Dein Gratis-Index wird für einen anderen Katalog verwendet.
search-sentence-no-credits = Pausiert: Du hast keine Credits mehr.
search-sentence-disk-full = Angehalten: Dein Datenträger ist voll. Gib etwas Speicher frei; die Indexierung geht von selbst weiter.
search-sentence-rebuilding = Der Fotoindex war beschädigt und wird aus der Kopie von Parvel neu aufgebaut.
search-sentence-credits-kept =
    { $n ->
        [one] Pausiert: Die Indexierung behält { $n } Credit fürs Bearbeiten zurück.
       *[other] Pausiert: Die Indexierung behält { $n } Credits fürs Bearbeiten zurück.
    }

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)

search-waiting =
    { $n ->
        [one] { $n } Foto ist nicht indexiert; die Indexierung kostet etwa { $credits ->
            [one] { $credits } Credit
           *[other] { $credits } Credits
        }.
       *[other] { $n } Fotos sind nicht indexiert; die Indexierung kostet etwa { $credits ->
            [one] { $credits } Credit
           *[other] { $credits } Credits
        }.
    }

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)

search-free-not-started-limit =
    { $n ->
        [one] Nicht begonnen (bis zu { $n } Foto)
       *[other] Nicht begonnen (bis zu { $n } Fotos)
    }
search-free-not-started = Nicht begonnen
search-free-used-of =
    { $n ->
        [one] { $used } von { $n } Foto genutzt
       *[other] { $used } von { $n } Fotos genutzt
    }
search-free-this-catalog = Für diesen Katalog genutzt
search-free-used = Aufgebraucht
search-free-other-catalog = Für anderen Katalog genutzt
search-free-none = Keiner für dieses Konto

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)

search-footer-crashed = Fotosuche wegen eines Fehlers gestoppt
search-footer-crashed-short = Suche gestoppt
search-footer-sign-in = Fotosuche: zum Indexieren anmelden
search-footer-sign-in-short = Anmeldung nötig
search-footer-restart = Fotosuche: Lightroom neu starten
search-footer-restart-short = Neustart nötig
search-footer-waiting-lightroom = Fotosuche: wartet auf Lightroom
search-footer-waiting-lightroom-short = Wartet auf Lightroom
search-footer-updating = Fotosuche: Index wird aktualisiert…
search-footer-updating-short = Aktualisierung…
search-footer-scanning = Katalog wird gelesen: { $seen } von { $total }
search-footer-scanning-percent = Katalog wird gelesen: { $percent }
search-footer-scanning-short = Lesen { $percent }
search-footer-scanning-shortest = { $percent }
search-footer-indexing = Fotos werden indexiert: { $indexed } von { $total }
search-footer-indexing-short = Indexierung { $indexed }/{ $total }
search-footer-indexing-percent = Indexierung { $percent }
search-footer-indexing-shortest = { $percent }
search-footer-waiting =
    { $n ->
        [one] Warten auf { $n } Beschreibung
       *[other] Warten auf { $n } Beschreibungen
    }
search-footer-waiting-short = Warten auf { $n }
search-footer-failed =
    { $n ->
        [one] { $n } Foto nicht indexierbar
       *[other] { $n } Fotos nicht indexierbar
    }
search-footer-failed-short = { $n } nicht indexiert
search-footer-paused = Indexierung pausiert: { $reason }
search-footer-paused-short = Pausiert: { $reason }
search-footer-paused-shortest = Pausiert
search-footer-free-used =
    { $n ->
        [one] Gratis-Index aufgebraucht: { $n } Foto wartet
       *[other] Gratis-Index aufgebraucht: { $n } Fotos warten
    }
search-footer-free-used-short = Gratis aufgebraucht
search-footer-free-other-catalog = Gratis-Index von anderem Katalog belegt
search-footer-free-other-catalog-short = Gratis-Index belegt
search-footer-credits-low = Indexierung pausiert: wenig Credits
search-footer-credits-low-short = Wenig Credits
search-footer-out-of-credits = Indexierung pausiert: keine Credits
search-footer-out-of-credits-short = Keine Credits
search-footer-disk-full = Indexierung gestoppt: Datenträger voll
search-footer-disk-full-short = Speicher voll
search-footer-rebuilding = Fotoindex wird neu aufgebaut
search-footer-rebuilding-short = Neuaufbau

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)

search-pause-short-battery = Akkubetrieb
search-pause-short-agent-turn = Parvel arbeitet
search-pause-short-point-picker = Punktauswahl
search-pause-short-lightroom-busy = Lightroom beschäftigt
search-pause-short-lightroom-closed = Lightroom geschlossen
search-pause-short-by-you = von dir
search-pause-short-server = Parvel ausgelastet
search-pause-short-low-disk = Speicher fast voll
search-pause-short-lightroom-memory = Lightroom neu starten
search-pause-short-window-closed = Fenster geschlossen
search-pause-short-needs-plan = braucht ein Abo
search-pause-short-needs-purchase = Credits kaufen

## Photo search: the footer line’s tooltip

search-footer-tip = Fotosuche: was die Indexierung gerade tut, und ihre Einstellungen
search-footer-tip-words = Fotosuche: { $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)

search-list-off = Aus
search-list-on = An
search-list-crashed = Gestoppt: Fehler
search-list-needs-credits = Braucht Credits
search-list-needs-plan = Braucht ein Abo
search-list-paused = Pausiert
search-list-waits-sign-in = Wartet auf Anmeldung
search-list-restart = Lightroom neu starten
search-list-waits-lightroom = Wartet auf Lightroom
search-list-updating = Index wird aktualisiert
search-list-reading = Katalog wird gelesen
search-list-up-to-date = Aktuell
search-list-indexed = { $percent } indexiert
search-list-up-to-date-failed = Aktuell, { $n } fehlgeschlagen
search-list-paused-battery = Pausiert: Akku
search-list-paused-low-disk = Pausiert: Speicher knapp
search-list-free-used = Gratis aufgebraucht
search-list-free-in-use = Gratis-Index belegt
search-list-credits-low = Wenig Credits
search-list-out-of-credits = Keine Credits
search-list-disk-full = Speicher voll
search-list-rebuilding = Index wird neu aufgebaut

## Settings › Photo search while off: the enable page

search-enable-sentence = Frag im Chat nach jedem Foto in deinem Katalog, indem du beschreibst, was darauf zu sehen ist, etwa „Fotos von grauen Katzen“. Dafür indexiert Parvel zuerst den Katalog.
search-enable-sent = Was gesendet wird
search-enable-sent-words = Eine kleine Vorschau jedes Fotos in diesem Katalog.
search-enable-goes = Wohin es geht
search-enable-goes-words = An den Server von Parvel, dann an den KI-Anbieter, der sie nach der Beschreibung löscht.
search-enable-kept = Was gespeichert wird
search-enable-kept-words = Beschreibungen auf unserem Server, solange du ein Konto hast (jede Vorschau wird dort nach der Beschreibung gelöscht); der Index auf diesem Computer.
search-enable-included = Enthalten
search-enable-included-words = Indexierung von bis zu 100.000 Fotos, einmal pro Konto.
search-enable-runs = Wann es läuft
search-enable-runs-words = Im Hintergrund, solange Lightroom Classic und dieses Fenster geöffnet sind.
search-needs-plan-line = Die Fotosuche gehört zu einem Abo.
search-needs-purchase-line = Die Fotosuche öffnet sich, sobald du Credits gekauft hast.
search-turn-on = Einschalten
search-turn-on-tip = Schaltet die Fotosuche ein und beginnt mit der Indexierung dieses Katalogs
search-start-indexing = Indexierung starten
search-start-indexing-waits-tip = Wartet, bis die Fotos dieses Katalogs in Lightroom Classic gezählt sind
search-start-indexing-tip = Schaltet die Fotosuche ein und beginnt mit der Indexierung dieses Katalogs; Fotos über den Gratis-Index hinaus verbrauchen deine Credits
search-subscribe = Abonnieren
search-subscribe-tip = Öffnet die Abos auf @WEB_DOMAIN@: Die Fotosuche gehört zu jedem Abo, Basic und Pro
search-buy-credits = Credits kaufen
search-buy-credits-tip = Öffnet dein Konto auf @WEB_DOMAIN@, wo du Credits kaufst

## Settings › Photo search while on

search-switch = Fotosuche
search-switch-caption = Frag im Chat nach jedem Foto, indem du beschreibst, was darauf zu sehen ist.
search-switch-tip = Aus stoppt Indexierung und Suche; der Index bleibt erhalten, bis du sie wieder einschaltest
search-this-catalog = Dieser Katalog
search-rendering-previews = Vorschauen werden erstellt: Lightroom erstellt Vorschauen für Fotos, die keine haben (der langsame Teil).
search-runs-while = Die Indexierung läuft, solange dieses Fenster und Lightroom Classic geöffnet sind; das Fenster darf eingeklappt sein.
search-resume = Fortsetzen
search-resume-tip = Indexierung fortsetzen
search-pause = Pausieren
search-pause-tip = Indexierung pausieren
search-row-catalog = Katalog
search-row-to-send = Zu senden
search-row-being-described = In Beschreibung
search-row-time-left = Restzeit
search-catalog-photos =
    { $n ->
        [one] { $n } Foto
       *[other] { $n } Fotos
    }
search-catalog-photos-videos =
    { $n ->
        [one] { $n } Foto ({ $videos ->
            [one] { $videos } Video
           *[other] { $videos } Videos
        } ausgelassen)
       *[other] { $n } Fotos ({ $videos ->
            [one] { $videos } Video
           *[other] { $videos } Videos
        } ausgelassen)
    }
search-progress-reading = Katalog wird gelesen: { $seen } von { $total }
search-progress-indexed =
    { $total ->
        [one] { $indexed } von { $total } Foto indexiert
       *[other] { $indexed } von { $total } Fotos indexiert
    }
search-failed =
    { $n ->
        [one] { $n } Foto konnte nicht indexiert werden
       *[other] { $n } Fotos konnten nicht indexiert werden
    }
search-failed-caption =
    { $n ->
        [one] Lightroom lieferte keine Vorschau, oder Parvel konnte sie nicht beschreiben. In einer Woche wird es erneut versucht.
       *[other] Lightroom lieferte keine Vorschauen, oder Parvel konnte sie nicht beschreiben. In einer Woche wird es erneut versucht.
    }
search-retry = Jetzt erneut
search-retry-tip = Ihre Vorschauen jetzt erneut erstellen und senden
search-indexing = Indexierung
search-speed = Tempo
search-speed-gentle = Sanft
search-speed-normal = Mittel
search-speed-fast = Schnell
search-speed-gentle-caption = Indexiert langsam und lässt Lightroom und diesem Computer fast ihre ganze Zeit.
search-speed-normal-caption = Indexiert in gleichmäßigem Tempo, während du arbeitest.
search-speed-fast-caption = Indexiert so schnell, wie Lightroom Vorschauen erstellt; Lightroom kann sich währenddessen langsamer anfühlen.
search-pause-on-battery = Im Akkubetrieb pausieren
search-pause-on-battery-caption = Die Indexierung wartet, solange dieser Computer mit Akku läuft.
search-lapsed = Die Fotosuche braucht jetzt ein Abo. Die bisher indexierten Fotos bleiben auf diesem Computer; Indexierung und Suche gehen weiter, sobald du ein Abo abschließt.
search-lapsed-packs = Die Fotosuche braucht jetzt Credits. Die bisher indexierten Fotos bleiben auf diesem Computer; Indexierung und Suche gehen weiter, sobald du Credits kaufst.

## Settings › Photo search: indexing with credits

search-credits = Indexierung mit Credits
search-get-credits = Credits holen
search-get-credits-tip = Öffnet dein Konto auf @WEB_DOMAIN@, wo du ein Abo oder ein Upgrade wählen kannst
search-credits-caption-packs =
    Fotos, die der Gratis-Index nicht abdeckt, werden mit deinen Credits indexiert, etwa { $credits ->
        [one] { $credits } Credit
       *[other] { $credits } Credits
    } pro { $thousand } Fotos (etwa { $price }). Die Indexierung behält { $kept ->
        [one] { $kept } Credit
       *[other] { $kept } Credits
    } fürs Bearbeiten zurück.
search-keep-indexing-priced = Mit Credits weiter indexieren, etwa { $price }
search-keep-indexing-priced-tip = Indexiert die Fotos, die der Gratis-Index nicht abdeckt, mit deinen Credits
search-stop-indexing-credits = Indexierung mit Credits stoppen
search-stop-indexing-credits-tip = Fotos, die der Gratis-Index nicht abdeckt, warten, bis du die Indexierung mit Credits wieder startest
search-keep-indexing = Mit Credits weiter indexieren
search-keep-indexing-caption =
    Fotos, die der Gratis-Index nicht abdeckt, werden mit deinen Credits indexiert, etwa { $credits ->
        [one] { $credits } Credit
       *[other] { $credits } Credits
    } pro { $thousand } Fotos.
search-cents = { $dollars }

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer

settings-back = Zurück
settings-back-tip = Zurück zu allen Einstellungen (Esc)
settings-close = Schließen
settings-close-tip-esc = Einstellungen schließen (Esc)
settings-close-tip = Einstellungen schließen
settings-page-list = Einstellungen
settings-page-general = Allgemein
settings-page-window = Fenster
settings-page-search = Fotosuche
settings-page-account = Konto
settings-footer-version = Parvel { $version }
settings-footer-quit = Parvel beenden
settings-footer-quit-tip = Datei › Zusatzmoduloptionen › { $item } in Lightroom öffnet es wieder

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)

settings-list-general-with-lightroom = Öffnet mit Lightroom Classic
settings-list-general-by-hand = Öffnet über Zusatzmoduloptionen
settings-list-window-overlay =
    { $side ->
        [left] Über den Bedienfeldern, links
       *[right] Über den Bedienfeldern, rechts
    }
settings-list-window-sidecar =
    { $side ->
        [left] Neben Lightroom, links
       *[right] Neben Lightroom, rechts
    }
settings-list-window-free = Freies Fenster
settings-list-account-credits = { $credits } Credits übrig
settings-list-account-signed-in = Angemeldet
settings-list-account-signing-in = Anmeldung läuft…
settings-list-account-checking = Wird geprüft…
settings-list-account-unreachable = Parvel nicht erreichbar
settings-list-account-open = Keine Anmeldung nötig
settings-list-account-signed-out = Nicht angemeldet

## Settings › General

settings-general-starting = Beim Start
settings-general-open-with-lightroom = Mit Lightroom Classic öffnen
settings-general-open-with-lightroom-caption = Wartet als Lasche am Rand von Lightroom, bis du sie anklickst.
settings-general-open-with-lightroom-tip = An: Das Zusatzmodul öffnet Parvel beim nächsten Start von Lightroom als Lasche am Rand von Lightroom. Aus: Nur Datei › Zusatzmoduloptionen › { $item } in Lightroom öffnet es.
settings-general-open-with-lightroom-tip-dev = An: Das Entwicklungs-Zusatzmodul öffnet die Entwicklungs-App beim nächsten Start von Lightroom als Lasche am Rand von Lightroom. Aus: Nur Datei › Zusatzmoduloptionen › { $item } in Lightroom öffnet sie.
settings-general-updates = Aktualisierungen
settings-general-privacy = Datenschutz
settings-general-send-reports = Fehlerberichte senden
settings-general-send-reports-caption = Nur was schiefgelaufen ist und die Version, nie deine Fotos oder Chats.

## Settings › General › Updates: the two switches and the line under each

updater-check = Nach neuen Versionen suchen
updater-install = Updates automatisch installieren
updater-switch-failed = Konnte nicht gespeichert werden. Versuch es noch einmal.
updater-install-development = Nur im installierten Parvel.
updater-env-off = Hier durch ZIV_TANDEL_UPDATE_CHECK ausgeschaltet.
updater-install-no-updater = Diese Kopie hat keinen Updater: Neue Versionen werden hier zum Herunterladen angeboten.
updater-install-check-off = Erfordert „Nach neuen Versionen suchen“.
updater-install-offered = Neue Versionen werden hier zum Herunterladen angeboten.
updater-install-fallback = Hier zum Herunterladen angeboten, bis der Updater wieder funktioniert.
updater-install-os-too-old = Die neueste Version braucht ein neueres System als das dieses Computers.
updater-install-silent = Neue Versionen installieren sich von selbst, während das Fenster geschlossen ist.
updater-check-development-on = An für diesen Entwicklungs-Build (ZIV_TANDEL_UPDATE_CHECK=on).
updater-check-development = Ein Entwicklungs-Build: Er aktualisiert sich nicht selbst.
updater-check-env-on = Hier durch ZIV_TANDEL_UPDATE_CHECK eingeschaltet.
updater-check-on = Parvel sucht auf @WEB_DOMAIN@ nach neuen Versionen.
updater-check-off = Parvel sucht nicht nach neuen Versionen.

## Settings › Account

settings-account-signed-out = Nicht angemeldet
settings-account-sign-in-to-start = Melde dich an, um mit dem Bearbeiten zu beginnen.
settings-account-sign-in = Anmelden
settings-account-sign-in-tip = Öffnet @WEB_DOMAIN@ in deinem Browser mit einem Code zum Bestätigen
settings-account-sign-up = Registrieren
settings-account-sign-up-tip = Öffnet die Registrierungsseite von @WEB_DOMAIN@ in deinem Browser
settings-account-both-open = Beide öffnen @WEB_DOMAIN@ in deinem Browser.
settings-account-signing-in = Anmeldung läuft…
settings-account-check-code = Prüfe, ob dein Browser { $code } anzeigt, und bestätige dort.
settings-account-asking-code = Anmeldecode wird bei @WEB_DOMAIN@ angefordert…
settings-account-cancel = Abbrechen
settings-account-checking = Anmeldung wird geprüft…
settings-account-unreachable = Parvel gerade nicht erreichbar
settings-account-unreachable-retry = Neuer Versuch in wenigen Sekunden…
settings-account-open = Keine Anmeldung nötig
settings-account-open-caption = Dieser Server lässt diesen Computer ohne Konto zu.
settings-account-signed-in = Angemeldet
settings-account-device-since = { $device }, angemeldet { $when }
settings-account-since = Angemeldet { $when }
settings-account-credits = Guthaben
settings-account-credits-left = { $credits } Credits übrig
settings-account-buy-credits = Credits kaufen
settings-account-buy-credits-tip = Dein Konto auf @WEB_DOMAIN@: Credits kaufen, Auto-Aufladung einrichten und Abrechnungen ansehen
settings-account-get-credits = Credits holen
settings-account-get-credits-tip = Dein Konto auf @WEB_DOMAIN@, um ein Abo oder ein Upgrade zu wählen
settings-account-account = Konto
settings-account-account-tip = Dein Konto auf @WEB_DOMAIN@: Abo, Credits und Abrechnung
settings-account-devices = Geräte
settings-account-devices-tip = Die bei deinem Konto angemeldeten Computer, auf @WEB_DOMAIN@
settings-account-sign-out-caption = Abmelden entfernt diesen Computer aus deinem Konto.
settings-account-sign-out = Abmelden

## Settings › Window: where the window sits

settings-window-where = Position
settings-window-tile-sidecar = Daneben
settings-window-tile-overlay = Darüber
settings-window-tile-free = Frei
settings-window-tile-sidecar-tip = Neben dem Fenster von Lightroom, so hoch wie seine Bedienfelder
settings-window-tile-overlay-tip = Im Fenster von Lightroom, über der Bedienfeldspalte auf dieser Seite
settings-window-tile-free-tip = Ein Fenster, das du selbst platzierst
settings-window-caption = { $meaning } { $then }
settings-window-means-sidecar =
    { $side ->
        [left] Neben dem Fenster von Lightroom, links davon, ohne ihm Platz wegzunehmen.
       *[right] Neben dem Fenster von Lightroom, rechts davon, ohne ihm Platz wegzunehmen.
    }
settings-window-means-overlay =
    { $side ->
        [left] Verdeckt die linke Bedienfeldspalte von Lightroom.
       *[right] Verdeckt die rechte Bedienfeldspalte von Lightroom.
    }
settings-window-means-free = Ein eigenes Fenster, das du überallhin verschieben kannst.
settings-window-other-side =
    { $side ->
        [left] Neben dem Fenster von Lightroom, links davon: Rechts ist kein Platz. Zieh am äußeren Rand, um die Breite zu ändern.
       *[right] Neben dem Fenster von Lightroom, rechts davon: Links ist kein Platz. Zieh am äußeren Rand, um die Breite zu ändern.
    }
settings-window-drag = Zieh am äußeren Rand, um die Breite zu ändern.
settings-window-click-collapses = Klickst du in Lightroom, klappt es zu einer Lasche ein.
settings-window-covers-for-now = Vorerst verdeckt es die Bedienfelder von Lightroom: Lightroom ist im Vollbild, oder daneben ist kein Platz.
settings-window-over-full-screen = Über den Bedienfeldern von Lightroom, solange Lightroom im Vollbild ist.
settings-window-close-becomes-tab = Schließt du es, während Lightroom geöffnet ist, wird es zu einer Lasche am Rand von Lightroom.
settings-window-free-for-now = Vorerst ein freies Fenster.
settings-window-tab-needs-permission = Um zur Lasche am Rand von Lightroom zu werden, ist die Berechtigung für Bedienungshilfen nötig.
settings-window-needs-permission = Dafür ist die Berechtigung für Bedienungshilfen nötig; bis dahin ist es ein freies Fenster.
settings-window-waiting = Lightroom Classic ist nicht geöffnet: Es dockt an, sobald es geöffnet ist.
settings-window-hidden = Unsichtbar, solange das Fenster von Lightroom es ist.
settings-window-side = Seite
settings-window-side-caption = Auf welcher Seite des Lightroom-Fensters es sitzt und wo seine Lasche wartet.
settings-window-side-left = Links
settings-window-side-right = Rechts
settings-window-height = Höhe
settings-window-height-free = Ein freies Fenster behält die Größe, die du ihm gibst.
settings-window-height-custom = Deine eigene Ober- und Unterkante.
settings-window-height-panels = So hoch wie die Bedienfeldspalte von Lightroom.
settings-window-height-custom-waits = Deine eigene Ober- und Unterkante; änderbar, während Parvel neben Lightroom Classic sitzt.
settings-window-height-panels-waits = So hoch wie die Bedienfeldspalte von Lightroom. „Eigene“ lässt sich einstellen, während Parvel neben Lightroom Classic sitzt.
settings-window-height-choice-panels = Bedienfelder
settings-window-height-choice-panels-short = Felder
settings-window-height-choice-panels-tip = So hoch wie die Bedienfeldspalte von Lightroom
settings-window-height-choice-custom = Eigene
settings-window-calibrate = Anpassen…
settings-window-calibrate-tip = Ober- und Unterkante durch Ziehen an den Fensterrändern festlegen
settings-window-collapse = Einklappen, wenn ich in Lightroom klicke
settings-window-collapse-over = Esc oder die Lasche klappt es jederzeit ein.
settings-window-collapse-free = Nur über den Bedienfeldern. Ein freies Fenster klappt mit Esc oder seinem Schließknopf ein.
settings-window-collapse-beside = Nur über den Bedienfeldern. Hier klappen Esc oder die Lasche es ein.

## The dock’s banners above the message box

dock-open-item = Parvel öffnen
dock-open-item-dev = Parvel Dev öffnen
dock-permission = Um neben Lightroom Classic zu sitzen, braucht Parvel die Berechtigung für Bedienungshilfen: Schalte Parvel unter Systemeinstellungen › Datenschutz & Sicherheit › Bedienungshilfen ein. Bis dahin ist es ein freies Fenster.
dock-permission-open = Systemeinstellungen öffnen
dock-permission-free = Freies Fenster nutzen
dock-permission-not-now = Nicht jetzt
dock-permission-not-now-tip = Parvel vorerst ausblenden. Datei › Zusatzmoduloptionen › { $item } in Lightroom zeigt es wieder
dock-closed = Lightroom Classic wurde geschlossen. Parvel dockt wieder daneben an, sobald es geöffnet wird.
dock-closed-ok = OK
dock-calibrating = Zieh die Ober- und Unterkante dieses Fensters, bis sie mit den Bedienfeldern von Lightroom abschließen.
dock-calibrating-done = Fertig
dock-calibrating-reset = Standard
dock-calibrating-reset-tip = Wieder den Bedienfeldern von Lightroom folgen

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)

tab-collapse = Zu einer Lasche am Rand von Lightroom einklappen (Esc)
tab-show-working = Parvel zeigen (arbeitet…)
tab-show-unread = Parvel zeigen (neue Antwort)
tab-show = Parvel zeigen
