# La finestra di chat di Parvel: i testi italiani.
#
# Tradotto dal catalogo inglese messaggio per messaggio, nello stesso ordine
# e sotto gli stessi commenti di sezione. I commenti su spazio disponibile,
# variabili e termini di Lightroom si trovano nel catalogo inglese.
#
# Stile della casa:
#  - Ci si rivolge all’utente con il “tu” informale (fai clic, le tue foto).
#  - Virgolette “…”; apostrofo ’ (l’immagine, un’altra); puntini …;
#    livelli di menu ›; cifre in fila separate da ·.
#  - Spazio unificatore (U+00A0) tra numero e unità (12 s, 3,2 GB); mai
#    U+2007, U+2009, U+200A o U+202F.
#  - “Parvel” non si traduce; è maschile (Parvel è occupato).
#  - Termini di Lightroom come in Lightroom Classic in italiano: Annulla,
#    Cronologia, copia virtuale, anteprima, anteprima avanzata, ritaglio,
#    catalogo, raccolta, pannelli, modulo Sviluppo, modulo Libreria,
#    File › Extra plug-in, File › Gestione plug-in, IA.
#  - Plurali: one e other. “Foto” è invariabile: dove le varianti sarebbero
#    uguali, niente selezione.
#  - Le forme brevi (“-short”, “-shortest”) devono essere più corte della
#    forma precedente.
#  - Il dominio del sito è un segnaposto tra due chiocciole: lascialo com’è.

## Settings › General › Language
settings-general-language = Lingua
settings-general-language-caption = La finestra segue la lingua di Lightroom, a meno che tu non ne scelga una.
settings-general-language-automatic = Automatica — { $language }
settings-general-language-menu = Lingua della finestra

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear
header-settings = Impostazioni
header-settings-tip-mac = Impostazioni (⌘,)
header-settings-tip-other = Impostazioni (Ctrl+,)
header-settings-tip-look = { $settings }: dai un’occhiata a “{ $page }”
header-settings-tip-looks = { $settings }: dai un’occhiata a “{ $first }” e “{ $second }”
header-new-chat = Nuova chat
header-new-chat-tip = Inizia una nuova chat sulla foto selezionata in Lightroom
header-revert = Ripristina
header-revert-tip = Annulla tutti i passaggi di Parvel su questa foto
header-undo = Annulla
header-undo-tip = Annulla l’ultimo passaggio di Parvel
header-no-photo = Nessuna foto
header-virtual-copy = copia virtuale
header-taken = scattata il { $date }
header-photo-id = foto { $id }
header-connected = Connesso a Lightroom Classic
header-connected-short = Connesso
header-no-photo-selected = Connesso, nessuna foto selezionata in Lightroom
header-no-photo-selected-short = Nessuna selezione
header-connecting = Connessione a Lightroom Classic…
header-connecting-short = Connessione…
header-not-connected = Non connesso a Lightroom Classic
header-not-connected-short = Non connesso

## Banners above the message box
chat-switch-pending = { $photo } si aprirà al termine di questa risposta.
chat-switch-pending-photo = Foto { $id }
chat-signed-out-why = { $why } “Accedi” apre @WEB_DOMAIN@ nel tuo browser.
chat-signed-out = Questo computer non ha effettuato l’accesso. “Accedi” apre @WEB_DOMAIN@ nel tuo browser.
chat-sign-in = Accedi
chat-sign-up = Registrati
chat-sign-up-tip = Apre la pagina di registrazione di @WEB_DOMAIN@ nel tuo browser
chat-sign-in-asking = Richiesta di un codice di accesso…
chat-sign-in-open = Apri { $page } nel tuo browser e inserisci questo codice:
chat-page-open = Apri { $page } nel tuo browser.
chat-sign-in-opened = Il browser ha aperto { $site }. Controlla che mostri questo codice, poi approva:
chat-sign-in-waiting = In attesa dell’approvazione…
chat-sign-in-open-again = Riapri la pagina
chat-cancel = Annulla
chat-unreachable = Impossibile raggiungere Parvel. Nuovo tentativo…
chat-ok = OK
chat-update-available = È disponibile Parvel { $version }.
chat-not-now = Non ora
chat-download = Scarica
chat-download-tip = Apre la pagina di download di @WEB_DOMAIN@ nel tuo browser
chat-plugin-behind = Il plug-in Parvel in Lightroom è più vecchio di questa finestra. Riavvia Lightroom per completare l’aggiornamento di Parvel.
chat-updating = Aggiornamento di Parvel…
chat-updating-reopens = Parvel si riapre da solo quando la nuova versione è installata.
chat-picking = Stai segnando punti nella finestra del selettore.
chat-picking-count =
    { $n ->
        [one] Stai segnando punti nella finestra del selettore: finora { $n } punto.
       *[other] Stai segnando punti nella finestra del selettore: finora { $n } punti.
    }
chat-picking-show = Mostra
chat-picking-show-tip = Porta in primo piano la finestra del selettore
chat-picking-cancel-tip = Chiudi il selettore e riporta i punti com’erano
chat-picking-done = Fine
chat-picking-done-tip = Tieni questi punti per il tuo prossimo messaggio

## Mark points, at the left under the message box
chat-points-mark = Segna punti
chat-points-waiting =
    { $n ->
        [one] { $n } punto segnato partirà con il tuo prossimo messaggio
       *[other] { $n } punti segnati partiranno con il tuo prossimo messaggio
    }
chat-points-waiting-short =
    { $n ->
        [one] { $n } punto segnato
       *[other] { $n } punti segnati
    }
chat-points-remove = Rimuovi i punti segnati

## The empty chat: Parvel’s hello and things to try
chat-welcome-hello = Ciao, sono Parvel. Dimmi come vorresti che apparisse questa foto e farò le modifiche in Lightroom mentre guardi.
chat-welcome-abilities = Posso lavorare su luce e colore, ritagliare e raddrizzare, mascherare il cielo, il soggetto o gli occhi di qualcuno, convertire in bianco e nero o provare un altro profilo. Non sai da dove cominciare? Chiedimi cosa cambierei. Ogni modifica è un passaggio nella Cronologia di Lightroom, e con Annulla torni indietro.
chat-welcome-try = Prova con una di queste:
chat-suggestion-brighter = Rendila più luminosa e un po’ più calda
chat-suggestion-sky = Rendi più intenso il blu del cielo
chat-suggestion-subject = Fai risaltare il soggetto
chat-suggestion-straighten = Raddrizzala e ritagliala un po’ più stretta
chat-suggestion-black-and-white = Provala in bianco e nero
chat-suggestion-what-would-you-change = Cosa cambieresti in questa foto?
chat-welcome-tip = Suggerimento: fai clic su un’immagine nella chat per vederla in grande, e segnaci dei punti per chiedere del loro colore.

## The strength slider under Parvel’s latest edit
chat-strength = Intensità
chat-strength-less = Meno
chat-strength-more = Più
chat-strength-tip = Intensità di “{ $edit }”: trascina a piacere, nessun messaggio, nessun credito

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover
chat-feedback-good = Buona risposta
chat-feedback-bad = Risposta scadente
chat-feedback-thanks = Grazie per avercelo detto
chat-feedback-text-hint = Cosa non ha funzionato? (facoltativo)
chat-feedback-send = Invia
chat-feedback-close = Chiudi

## The message box
chat-hint-signed-out = Accedi per chattare con Parvel
chat-hint = Chiedi a Parvel una modifica o un parere sulla foto
chat-hint-waiting = In attesa di una foto…
chat-send = Invia
chat-stop = Ferma

## Errors in the chat
chat-error-updating-itself = Questa versione di Parvel va aggiornata. Si sta aggiornando da sola e si riapre tra un momento.
chat-error-get-credits = Ottieni crediti
chat-error-buy-credits = Acquista crediti
chat-error-try-again = Riprova

## Pictures in the chat
chat-thumb-tip = Fai clic per vederla in grande
chat-image-missing = (immagine non disponibile)
chat-crop-whole = L’immagine intera, con il ritaglio attuale evidenziato
chat-crop-proposal = Proposta di ritaglio (non applicata)

## Questions (a dialog over the chat)
chat-confirm-revert-title = Annullare tutti i passaggi di Parvel?
chat-confirm-revert-body =
    { $steps ->
        [one] La foto torna com’era prima del primo passaggio di Parvel ({ $steps } passaggio). La Cronologia di Lightroom ne conserva traccia.
       *[other] La foto torna com’era prima del primo passaggio di Parvel ({ $steps } passaggi). La Cronologia di Lightroom ne conserva traccia.
    }
chat-confirm-revert = Ripristina
chat-confirm-revert-anyway-title = Ripristinare comunque?
chat-confirm-undo-anyway-title = Annullare comunque?
chat-confirm-changed-by-hand = La foto è stata modificata a mano dopo l’ultimo passaggio di Parvel ({ $settings }). Se continui, quella modifica va persa.
chat-confirm-revert-anyway = Ripristina comunque
chat-confirm-undo-anyway = Annulla comunque
chat-confirm-sign-out-title = Uscire dall’account?
chat-confirm-sign-out-shared = Questo computer ha effettuato l’accesso con un token condiviso. Uscendo, il token viene rimosso da questo computer; “Accedi” lo ripristina.
chat-confirm-sign-out-body = Questo computer ha effettuato l’accesso. Uscendo, l’accesso viene rimosso da questo computer e da @WEB_DOMAIN@; “Accedi” lo ripristina.
chat-confirm-sign-out-body-device = Questo computer ({ $device }) ha effettuato l’accesso. Uscendo, l’accesso viene rimosso da questo computer e da @WEB_DOMAIN@; “Accedi” lo ripristina.
chat-confirm-sign-out-body-email = Questo computer ha effettuato l’accesso come { $email }. Uscendo, l’accesso viene rimosso da questo computer e da @WEB_DOMAIN@; “Accedi” lo ripristina.
chat-confirm-sign-out-body-device-email = Questo computer ({ $device }) ha effettuato l’accesso come { $email }. Uscendo, l’accesso viene rimosso da questo computer e da @WEB_DOMAIN@; “Accedi” lo ripristina.
chat-confirm-sign-out = Esci
chat-confirm-cancel = Annulla

## The large view: an image of the chat open large
viewer-title-with-message = Immagine inviata con il tuo messaggio
viewer-title-with-search = Immagine inviata con la tua ricerca
viewer-title-your-points = I tuoi punti
viewer-title-measured = Colori misurati qui
viewer-title-mark-points = Segna punti
viewer-title-close-up = Ingrandimento { $n }
viewer-title-image = Immagine
viewer-back = Indietro
viewer-back-tip = Torna alla chat (Esc)
viewer-mark-points = Segna punti
viewer-mark-points-tip = Segna punti su questa immagine per chiedere del loro colore
viewer-image = L’immagine
viewer-image-not-loaded = Impossibile caricare l’immagine.
viewer-overview = Panoramica dell’immagine intera
viewer-zoom-fit = Adatta
viewer-zoom-fit-tip = Adatta l’immagine intera (Z, o ⌘0 / Ctrl+0)
viewer-zoom-1-tip = Un pixel dell’immagine per punto, come la misura l’agente (Z)
viewer-zoom-2-tip = Due punti per pixel
viewer-zoom-4-tip = Quattro punti per pixel, l’ingrandimento massimo

## The point picker (the large view with a list of points)
picker-cancel = Annulla
picker-cancel-tip = Riporta i punti com’erano (Esc)
picker-done = Fine
picker-done-tip = Tieni questi punti per il tuo prossimo messaggio (Invio)
picker-clear-all = Cancella tutto
picker-clear-all-tip = Rimuovi tutti i punti
picker-guidance-first =
    { $max ->
        [one] Fai clic sulla foto per segnare fino a { $max } punto.
       *[other] Fai clic sulla foto per segnare fino a { $max } punti.
    }
picker-guidance-first-short = Fai clic sulla foto per segnare punti.
picker-count =
    { $max ->
        [one] { $n } di { $max } punto.
       *[other] { $n } di { $max } punti.
    }
picker-guidance-add = { $count } Fai clic sulla foto per aggiungerne uno; trascina un punto per spostarlo, fai clic su di esso per rimuoverlo.
picker-guidance-add-move = { $count } Clic per aggiungere, trascina un punto per spostarlo.
picker-guidance-add-short = { $count } Clic per aggiungere, o su un punto per toglierlo.
picker-guidance-full = { $count } Trascina un punto per spostarlo, fai clic su di esso per rimuoverlo.
picker-guidance-full-short = { $count } Clic su un punto per rimuoverlo.
picker-empty = Qui compaiono le letture dei punti. “Fine” tiene i punti per il tuo prossimo messaggio.
picker-replaces =
    { $n ->
        [one] I punti che segni qui sostituiscono il punto in attesa su un’altra immagine.
       *[other] I punti che segni qui sostituiscono i { $n } punti in attesa su un’altra immagine.
    }
picker-no-reading = Nessuna lettura: impossibile leggere l’immagine
picker-remove-point = Rimuovi il punto { $n }

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)
reading-line = { $label }: L { $l } a { $a } b { $b }, sRGB { $red } { $green } { $blue }
reading-line-flagged = { $reading } ({ $flags })
reading-flag-uneven = non uniforme
reading-flag-clipped = tagliato
reading-flag-beyond-srgb = oltre sRGB
reading-flag-separator = { ", " }
reading-flags = ({ $flags })
reading-column-l = L
reading-column-a = a
reading-column-b = b
reading-column-srgb = sRGB
reading-point = punto { $n }
reading-here = qui
reading-measured = Misure: { $spots }
reading-your-points = Segnati da te: { $spots }
reading-spot-separator = { "; " }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)
status-reading-photo = Lettura della foto
status-unchanged = Invariata dall’ultimo rendering; nessun nuovo rendering
status-rendering = Rendering della foto
status-preview-out-of-date = L’anteprima di Lightroom non è aggiornata; inviata così com’è
status-no-preview = Lightroom non ha un’anteprima della foto; nessuna inviata
status-rendering-full-size-again = Rendering della foto a dimensione piena per riguardarla da vicino
status-rendered = Rendering { $width }x{ $height } dall’{ $source } in { $seconds } s
status-rendered-converted = Rendering { $width }x{ $height } dall’{ $source } in { $seconds } s, { $colour }
status-rendered-from-preview = anteprima ({ $width }x{ $height })
status-rendered-from-export = esportazione
status-rendered-from-export-because = esportazione (anteprima: { $why })
status-rendered-colour = convertito in sRGB da { $profile }
status-computing-ai-selection = Lightroom sta calcolando la selezione IA
status-rendering-to-measure = Rendering della foto per misurarla
status-rendering-to-compare = Rendering della foto per confrontarla
status-rendering-full-size = Rendering della foto a dimensione piena
status-crop-drawn = Ritaglio disegnato sull’immagine precedente: { $path }
catalog-searching = Ricerca nel catalogo…
catalog-going-back = Ritorno alle foto mostrate prima della ricerca…

## The chat: one line per thing the agent did (a full line of the chat, wraps)
step-applied = Applicato: { $name } ({ $changes })
step-applied-unlisted = Applicato: { $name }
step-changes-separator = { ", " }
step-not-applied = Non applicato: { $why }
step-not-measured = Non misurato: { $why }
step-profile-groups = Elencati i gruppi di profili
step-profiles = Cercati i profili corrispondenti a “{ $query }”
step-searched-nothing = Cercato nel catalogo: nessun risultato
step-searched-shown =
    Cercato nel catalogo: { $n ->
        [one] { $n } foto, mostrata in “{ $collection }”
       *[other] { $n } foto, mostrate in “{ $collection }”
    }
step-searched-not-shown =
    Cercato nel catalogo: { $n ->
        [one] { $n } foto, non mostrata
       *[other] { $n } foto, non mostrate
    }
step-searched = Cercato nel catalogo
step-returned = Tornato a ciò che Lightroom mostrava prima della ricerca
step-described-search-off = La ricerca foto è disattivata: nessuna descrizione letta
step-described-needs-purchase = La ricerca foto si attiva dopo l’acquisto di crediti: nessuna descrizione letta
step-described-needs-plan = La ricerca foto è inclusa in un piano: nessuna descrizione letta
step-described-this = Letta la descrizione di questa foto dalla ricerca foto
step-described-photo = Letta la descrizione della foto { $id } dalla ricerca foto
step-not-described-this = La ricerca foto non ha ancora una descrizione di questa foto
step-not-described-photo = La ricerca foto non ha ancora una descrizione della foto { $id }
step-described = Letta la descrizione dalla ricerca foto
step-looked-up = Cercato “{ $query }” nella guida di Lightroom
step-looked-up-nothing = Cercato “{ $query }” nella guida di Lightroom: nessun risultato
step-compared = Confrontata la foto con l’originale, com’era prima delle modifiche di Parvel
step-nothing-to-compare = Niente da confrontare: nessuna modifica di Parvel è applicata
step-looked-closer = Osservato da vicino: { $view }
step-looked-closer-two = Osservato da vicino: { $first } e { $second }
step-looked-closer-separator = { " e " }
step-level = Misurate le linee dritte: { $lines }
step-level-none = Misurate le linee dritte: nessuna trovata
step-level-separator = { "; " }
step-level-colour =
    { $colour ->
        [red] la linea rossa
        [yellow] la linea gialla
        [cyan] la linea ciano
        [magenta] la linea magenta
        [lime] la linea verde lime
        [orange] la linea arancione
       *[white] la linea bianca
    }
step-level-is-level = { $colour } è in bolla
step-level-is-plumb = { $colour } è a piombo
step-level-falls = { $colour } scende verso destra di { $degrees }°
step-level-rises = { $colour } sale verso destra di { $degrees }°
step-level-leans-right = { $colour } pende a destra di { $degrees }°
step-level-leans-left = { $colour } pende a sinistra di { $degrees }°

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)
caption-with-your-message = Con il tuo messaggio
caption-sent-with-search = Inviata con la tua ricerca
caption-after = Dopo “{ $name }”
caption-after-an-apply = Dopo una modifica applicata
caption-original = Prima delle modifiche di Parvel
caption-now = Ora
caption-closer = “{ $label }” al { $zoom }%
caption-level = Le linee dritte misurate, ciascuna con accanto una linea tratteggiata in bolla o a piombo
caption-after-undo = Dopo l’annullamento
caption-after-revert = Dopo il ripristino
caption-photo-now = La foto ora

## The chat: notes (a full line of the chat, wraps)
note-undid = Annullato: { $names }.
note-undid-name = “{ $name }”
note-names-separator = { ", " }
note-reverted = Annullati tutti i passaggi di Parvel ({ $names }).
note-switched = Questa chat è passata a { $photo }.
note-not-saving-disk-full = Il disco è pieno, quindi questa chat non viene salvata. Puoi continuare a modificare; libera un po’ di spazio per conservare le prossime chat.
note-not-saving = Impossibile salvare questa chat, quindi la prossima volta non ci sarà. Puoi continuare a modificare.
note-undo-not-saved-disk-full = Il disco è pieno, quindi Parvel non può conservare l’annullamento di questa modifica e non l’ha applicata. Libera un po’ di spazio e riprova.
note-undo-not-saved = Parvel non è riuscito a salvare l’annullamento di questa modifica, quindi non l’ha applicata. Riprova.
note-journal-damaged = La cronologia degli annullamenti di Parvel per questa foto era danneggiata ed è stata azzerata. La Cronologia di Lightroom contiene ancora ogni passaggio.
note-hand-edit = Hai modificato la foto in Lightroom dopo questa modifica, quindi qui non puoi più cambiarne l’intensità.
note-render-stale = L’anteprima di Lightroom di questa foto non è aggiornata, quindi Parvel ne esegue un rendering esatto, che ogni volta aggiunge un passaggio “Esporta” alla sua Cronologia. Per risolvere, seleziona un’altra foto in Lightroom e poi di nuovo questa.
note-preview-blank = L’anteprima di Lightroom di questa foto è vuota, quindi Parvel esegue da sé il rendering della foto, che ogni volta aggiunge un passaggio “Esporta” alla sua Cronologia. Per correggere l’anteprima di Lightroom, scegli Libreria › Anteprime › Crea anteprime di dimensioni standard nel modulo Libreria.
note-low-disk-renders = Il tuo disco “{ $drive }” è quasi pieno ({ $free } liberi). Lightroom non può creare anteprime delle tue foto finché non c’è più spazio: libera un po’ di spazio.
note-low-disk = Il tuo disco “{ $drive }” è quasi pieno ({ $free } liberi). Lightroom ha bisogno di spazio per creare le anteprime delle tue foto: libera un po’ di spazio prima di modificare.
disk-size-megabytes = { $size } MB
disk-size-gigabytes = { $size } GB
note-analysis-kept =
    Lightroom ha mantenuto i dati di analisi per { $what ->
        [upright] Upright
        [lens-profile] il profilo obiettivo
       *[both] Upright e il profilo obiettivo
    } sulla foto (non si possono rimuovere dall’esterno di Lightroom); l’impostazione è di nuovo disattivata e l’immagine è invariata, come verificato con un rendering precedente.
note-ai-elsewhere = Mentre calcolava questa maschera, Lightroom ha aggiornato anche altri risultati IA sulla foto: { $results }.
note-ai-elsewhere-separator = { "; " }
note-points-unmeasured =
    { $n ->
        [one] Il tuo punto segnato non è stato inviato: non è stato possibile misurarlo ({ $error }). Posizionalo di nuovo sull’immagine più recente.
       *[other] I tuoi { $n } punti segnati non sono stati inviati: non è stato possibile misurarli ({ $error }). Posizionali di nuovo sull’immagine più recente.
    }
note-points-image-too-old =
    { $n ->
        [one] Il tuo punto segnato non è stato inviato: l’immagine su cui l’hai posizionato è troppo vecchia per verificare che indichi ancora la stessa cosa. Posizionalo di nuovo sull’immagine più recente.
       *[other] I tuoi { $n } punti segnati non sono stati inviati: l’immagine su cui li hai posizionati è troppo vecchia per verificare che indichino ancora le stesse cose. Posizionali di nuovo sull’immagine più recente.
    }
note-points-framing-changed =
    { $n ->
        [one] Il tuo punto segnato non è stato inviato: l’inquadratura della foto è cambiata rispetto all’immagine su cui l’hai posizionato (un ritaglio, una trasformazione o l’orientamento). Posizionalo di nuovo sull’immagine più recente.
       *[other] I tuoi { $n } punti segnati non sono stati inviati: l’inquadratura della foto è cambiata rispetto all’immagine su cui li hai posizionati (un ritaglio, una trasformazione o l’orientamento). Posizionali di nuovo sull’immagine più recente.
    }

## The chat: how a turn ended without an answer (a full line of the chat, wraps)
ended-call-cap = Fermato qui: un messaggio può richiedere solo un certo numero di passaggi. Inviane un altro per continuare.
ended-cancelled = Interrotto.
ended-refused = Parvel non può aiutarti con questo: { $explanation }
ended-refused-plain = Parvel non può aiutarti con questa richiesta.
ended-truncated = La risposta è stata interrotta prima della fine. Riprova, o chiedi meno cose alla volta.
ended-server-failed = Interrotto: qualcosa è andato storto.
ended-failed = Interrotto: { $why }
ended-out-of-credits = Interrotto: hai finito i crediti.
ended-out-of-credits-buy = Interrotto: hai finito i crediti. Acquista crediti su { $url }
ended-paused-limit-buy = Interrotto: la ricarica automatica ha raggiunto il limite di questo mese. Acquista crediti su { $url }
ended-card-declined-buy = Interrotto: la tua carta è stata rifiutata, quindi i crediti non sono stati aggiunti. Acquista crediti su { $url }
ended-reload-pending = Interrotto: i crediti stanno arrivando; riprova tra un momento.
ended-out-of-credits-plan = Interrotto: hai finito i crediti. Scegli un piano o passa a uno superiore su { $url }

### Errors, the account, credits and billing.

## Errors: a red row in the chat (with Try again where it helps), or the line under the header when Lightroom cannot be reached. Whole sentences; the row wraps
error-ai-update-pending = Lightroom non ha un’anteprima utilizzabile di questa foto, e un rendering esatto gli farebbe chiedere prima di aggiornare le modifiche IA della foto. Aggiornale con le frecce rotanti alla fine della barra degli strumenti di Sviluppo, oppure seleziona un’altra foto in Lightroom e poi di nuovo questa, e riprova.
error-unreachable = Impossibile raggiungere Parvel in questo momento. Controlla la connessione a internet, poi riprova.
error-server-slow = Parvel non ha risposto in tempo. Controlla la connessione a internet, poi riprova.
error-call-in-progress = Parvel sta ancora completando la tua ultima richiesta. Riprova tra un minuto.
error-unsupported-client = Questa versione di Parvel va aggiornata.
error-out-of-credits = Hai finito i crediti. Scegli un piano o passa a uno superiore su @WEB_DOMAIN@, poi riprova.
error-not-signed-in = Questo computer non ha effettuato l’accesso. Accedi, poi riprova.
error-busy = Parvel è occupato in questo momento. Riprova tra un minuto.
error-sign-in-unchecked = Parvel non è riuscito a verificare il tuo accesso in questo momento. Riprova tra un minuto.
error-cannot-take = Parvel non ha potuto accettare quella richiesta. Inizia una nuova chat, o chiedi meno cose alla volta.
error-server-failed = Qualcosa è andato storto dalla parte di Parvel. Riprova tra un momento.
error-crashed = Qualcosa è andato storto in Parvel. Riprova, o inizia una nuova chat.
error-disk-full = Il disco è pieno. Libera un po’ di spazio, poi riprova.
error-low-disk = Il tuo disco “{ $drive }” è quasi pieno ({ $free } liberi). Lightroom non può creare anteprime delle tue foto finché non c’è più spazio: libera un po’ di spazio, poi riprova.
error-window-behind = Questa versione di Parvel è più vecchia del suo plug-in in Lightroom e va aggiornata.
error-restart-lightroom = Riavvia Lightroom per completare l’aggiornamento di Parvel.
error-no-bridge = Lightroom Classic non è in esecuzione, oppure il plug-in Parvel non è abilitato.
error-not-answering = Il plug-in Parvel in Lightroom non risponde. Se Lightroom è occupato, attendi un momento; altrimenti ricarica il plug-in (File › Gestione plug-in).
error-no-target-photo = Nessuna foto selezionata in Lightroom. Selezionane una e riprova.
error-could-not-read = Impossibile leggere la foto. Assicurati che Lightroom Classic sia in esecuzione, che una foto sia selezionata e di essere nel modulo Sviluppo.
error-original-missing = Lightroom non trova il file originale di questa foto, quindi Parvel non può vederla né modificarla. Se si trova su un’unità non collegata, collegala; oppure crea un’anteprima avanzata (Libreria › Anteprime › Crea anteprime avanzate) per modificarla senza l’originale.
error-lightroom = Lightroom non ha potuto eseguire la richiesta: { $detail }
error-other = Qualcosa è andato storto: { $detail }
error-stale-image = L’immagine di Lightroom di questa foto non è aggiornata, e Parvel non è riuscito a farne un rendering esatto. Seleziona un’altra foto in Lightroom, poi di nuovo questa, e riprova.
error-stale-image-ai = L’immagine di Lightroom di questa foto non è aggiornata, e un rendering esatto farebbe chiedere a Lightroom di aggiornare prima le modifiche IA della foto. Seleziona un’altra foto in Lightroom, poi di nuovo questa, e riprova. Anche aggiornare le modifiche IA (le frecce rotanti alla fine della barra degli strumenti di Sviluppo) permette a Parvel di farne un rendering esatto.
error-other-photo = In Lightroom è aperto un altro catalogo, quindi la foto di questa chat non c’è. Seleziona una foto per continuare.
error-updating-itself = Parvel si sta aggiornando e si riapre tra un momento.
error-needs-update = Questa versione di Parvel va aggiornata. “Scarica” apre @WEB_DOMAIN@, dove puoi ottenere la versione più recente.
error-signed-out-by-server = Il server di Parvel ha disconnesso questo computer.
error-snapshot-failed = Impossibile ottenere un’immagine della foto su cui segnare i punti. { $error }
error-strength-failed = Impossibile cambiare l’intensità: { $error }
error-undo-failed = Impossibile annullare: { $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)
state-waiting = In attesa di Parvel… { $seconds } s
state-opening = Apertura della foto…
state-restoring = Ripristino della foto…
state-rendering = Recupero della foto da Lightroom…
state-stopping = Interruzione…
state-starting = Avvio…
state-thinking = Sto pensando…
state-writing = Sto scrivendo…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own
state-server-tag-dev-host = Svil. · { $host }
state-server-tag-dev = Svil.
state-server-tag-dev-tip = Build di sviluppo: impostazioni in “{ $folder }”, server { $server }
state-server-tag-other-tip = Server { $server }, non quello di questa build ({ $default })

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)
credits-footer-dollars = { $dollars } in questa finestra
credits-footer-spent = { $spent } crediti in questa finestra
credits-footer-used = { $spent } crediti usati
credits-footer-spent-left = { $spent } crediti in questa finestra · { $left } rimasti
credits-footer-left = { $left } crediti rimasti
credits-footer-balance = { $left } crediti

## The footer credits’ tooltip
credits-tip-auto-reload = Ricarica automatica: { $auto_reload }.
credits-tip-plan-until = Piano { $plan }. I crediti di questo mese valgono fino al { $day }.
credits-tip-plan = Piano { $plan }.
credits-tip-no-plan-until = Nessun piano per ora: scegline uno su { $site }. I crediti di questo mese valgono fino al { $day }.
credits-tip-no-plan = Nessun piano per ora: scegline uno su { $site }.

## Settings › Account: the account’s facts, label and value (labels about 14 characters)
account-row-signed-in = Accesso
account-row-email = E-mail
account-row-device = Dispositivo
account-row-plan = Piano
account-row-credits = Crediti
account-row-auto-reload = Autoricarica
account-row-month-ends = Fine del mese
account-row-version = Versione
account-shared-token = con un token condiviso (senza account)
account-plan-none = Nessuno per ora
account-credits-left = { $credits } rimasti

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)
account-signed-in-just-now = proprio ora
account-signed-in-minutes =
    { $n ->
        [one] { $n } minuto fa
       *[other] { $n } minuti fa
    }
account-signed-in-hours =
    { $n ->
        [one] { $n } ora fa
       *[other] { $n } ore fa
    }
account-signed-in-days =
    { $n ->
        [one] { $n } giorno fa
       *[other] { $n } giorni fa
    }
account-signed-in-on = il { $day }

## Notes about signing in and out, above the message box until dismissed
account-signed-in = Accesso effettuato.
account-signed-in-as = Accesso effettuato come { $email }.
account-signed-in-warning = Accesso effettuato. { $warning }
account-signed-in-as-warning = Accesso effettuato come { $email }. { $warning }
account-not-saved = Impossibile salvare l’accesso ({ $error }); vale finché Parvel non viene chiuso.
account-nowhere-to-save = Impossibile salvare l’accesso (qui Parvel non ha una cartella delle impostazioni); vale finché Parvel non viene chiuso.
account-server-refuses = Il server di Parvel ({ $server }) non accetta l’accesso da { $web }.
account-not-removed = Impossibile rimuovere l’accesso da { $error }.
account-sign-in-unreachable = Impossibile raggiungere @WEB_DOMAIN@ ({ $why }).
account-sign-in-expired = Il codice di accesso è scaduto prima di essere approvato. Accedi di nuovo per ricevere un nuovo codice.
account-sign-in-denied = L’accesso non è stato approvato.
account-sign-in-invalid = Il codice di accesso non è stato accettato. Accedi di nuovo per ricevere un nuovo codice.
account-sign-in-too-many =
    Troppi codici di accesso richiesti da questo indirizzo; riprova tra { $minutes ->
        [one] { $minutes } minuto
       *[other] { $minutes } minuti
    }.
account-sign-in-too-many-later = Troppi codici di accesso richiesti da questo indirizzo; riprova più tardi.
account-sign-in-failed = Accesso non riuscito: { $why }.
account-sign-in-cancelled = L’accesso è stato annullato.
account-site-unreachable = impossibile raggiungere il sito web
account-not-revoked = L’accesso non è stato revocato su @WEB_DOMAIN@ ({ $why }): resta valido finché non disconnetti questo computer su { $page }.
account-signed-out-problems = Disconnesso qui. { $problems }

## Money and credit packs (credits bought in packs, with auto-reload)
billing-money-cents = { $dollars }
billing-auto-reload-on = Attiva: { $reload } sotto { $threshold } crediti, { $reloaded } di { $limit } questo mese
billing-auto-reload-paused = In pausa al limite di { $limit } di questo mese
billing-auto-reload-declined = Carta rifiutata
billing-auto-reload-off = Non attiva

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words
billing-out-of-credits = Hai finito i crediti.
billing-limit-reached-amount = La ricarica automatica ha raggiunto il limite di { $limit } di questo mese.
billing-limit-reached = La ricarica automatica ha raggiunto il limite di questo mese.
billing-card-declined = La tua carta è stata rifiutata, quindi i crediti non sono stati aggiunti.
billing-reload-pending = I crediti stanno arrivando; riprova tra un momento.
billing-buy-then-try = { $sentence } “Acquista crediti” apre { $site }, poi riprova.
billing-buy = { $sentence } “Acquista crediti” apre { $site }.
billing-plans-chat =
    { $plan ->
        [none] Hai finito i crediti. “Ottieni crediti” apre { $site }, dove puoi scegliere un piano. Poi riprova.
        [plan] Hai usato i crediti di questo mese. “Ottieni crediti” apre { $site }, dove puoi passare subito a un piano superiore per averne di più. Poi riprova.
       *[unknown] Hai finito i crediti. “Ottieni crediti” apre { $site }, dove puoi scegliere un piano o passare a uno superiore. Poi riprova.
    }
billing-plans-note =
    { $plan ->
        [none] Hai finito i crediti. “Ottieni crediti” apre { $site }, dove puoi scegliere un piano.
        [plan] Hai usato i crediti di questo mese. “Ottieni crediti” apre { $site }, dove puoi passare subito a un piano superiore per averne di più.
       *[unknown] Hai finito i crediti. “Ottieni crediti” apre { $site }, dove puoi scegliere un piano o passare a uno superiore.
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)
billing-row-price = Prezzo
billing-row-catalog = Questo catalogo
billing-row-credits = I tuoi crediti
billing-per-thousand = Circa { $credits ->
        [one] { $credits } credito
       *[other] { $credits } crediti
    } ogni { $photos } foto (circa { $price }).
billing-catalog-not-counted = Non conteggiato: Lightroom Classic non è aperto.
billing-catalog-counting = Conteggio delle foto…
billing-catalog-none = Ancora nessuna foto.
billing-catalog-all-free =
    { $photos ->
        [one] { $photos } foto, coperta dall’indice gratuito.
       *[other] { $photos } foto, tutte coperte dall’indice gratuito.
    }
billing-catalog-photos = { $photos } foto.
billing-catalog-beyond = { $photos } foto, di cui { $paid } oltre l’indice gratuito: circa { $credits ->
        [one] { $credits } credito
       *[other] { $credits } crediti
    } (circa { $price }).
billing-catalog-cost = { $photos } foto: circa { $credits ->
        [one] { $credits } credito
       *[other] { $credits } crediti
    } (circa { $price }).
billing-credits-enough =
    { $have ->
        [one] { $have } credito, sufficiente per questo catalogo.
        [many] { $have } di crediti, sufficienti per questo catalogo.
       *[other] { $have } crediti, sufficienti per questo catalogo.
    }
billing-credits-reloads =
    { $reloads ->
        [one] { $have ->
            [one] { $have } credito
            [many] { $have } di crediti
           *[other] { $have } crediti
        }. Con la ricarica automatica, circa { $reloads } ricarica da { $reload }.
       *[other] { $have ->
            [one] { $have } credito
            [many] { $have } di crediti
           *[other] { $have } crediti
        }. Con la ricarica automatica, circa { $reloads } ricariche da { $reload }.
    }
billing-credits-pauses-limit =
    { $needed ->
        [one] { $have ->
            [one] { $have } credito
            [many] { $have } di crediti
           *[other] { $have } crediti
        }. Questo catalogo richiede circa { $needed } ricarica; il limite è di { $limit } al mese, quindi l’indicizzazione si ferma intorno a { $photos } foto finché non riattivi la ricarica automatica.
       *[other] { $have ->
            [one] { $have } credito
            [many] { $have } di crediti
           *[other] { $have } crediti
        }. Questo catalogo richiede circa { $needed } ricariche; il limite è di { $limit } al mese, quindi l’indicizzazione si ferma intorno a { $photos } foto finché non riattivi la ricarica automatica.
    }
billing-credits-pauses-left =
    { $needed ->
        [one] { $have ->
            [one] { $have } credito
            [many] { $have } di crediti
           *[other] { $have } crediti
        }. Questo catalogo richiede circa { $needed } ricarica; questo mese ne restano { $left }, quindi l’indicizzazione si ferma intorno a { $photos } foto finché non riattivi la ricarica automatica.
       *[other] { $have ->
            [one] { $have } credito
            [many] { $have } di crediti
           *[other] { $have } crediti
        }. Questo catalogo richiede circa { $needed } ricariche; questo mese ne restano { $left }, quindi l’indicizzazione si ferma intorno a { $photos } foto finché non riattivi la ricarica automatica.
    }
billing-credits-keeps = { $have ->
        [one] { $have } credito
        [many] { $have } di crediti
       *[other] { $have } crediti
    }. L’indicizzazione tiene { $keep ->
        [one] { $keep } credito
        [many] { $keep } di crediti
       *[other] { $keep } crediti
    } per le modifiche, quindi continua quando ne acquisti altri.
billing-credits-covers =
    { $have ->
        [one] { $have } credito, sufficiente
        [many] { $have } di crediti, sufficienti
       *[other] { $have } crediti, sufficienti
    } per circa { $photos } foto. Poi l’indicizzazione si ferma, tenendo { $keep ->
        [one] { $keep } credito
        [many] { $keep } di crediti
       *[other] { $keep } crediti
    } per le modifiche, finché non ne acquisti altri.
billing-start-indexing = Avvia l’indicizzazione
billing-start-indexing-price = Avvia l’indicizzazione, circa { $price }

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)
search-time-under-minute = meno di un minuto
search-time-minutes =
    { $n ->
        [one] circa { $n } minuto
       *[other] circa { $n } minuti
    }
search-time-hours =
    { $n ->
        [one] circa { $n } ora
       *[other] circa { $n } ore
    }
search-time-days =
    { $n ->
        [one] circa { $n } giorno
       *[other] circa { $n } giorni
    }

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)
search-sentence-off = La ricerca foto è disattivata.
search-sentence-not-signed-in = L’indicizzazione attende che questo computer effettui l’accesso.
search-sentence-no-catalog = In attesa di Lightroom Classic.
search-sentence-updating = Aggiornamento dell’indice dopo un aggiornamento di Parvel. Richiede circa un minuto, una volta sola.
search-sentence-crashed = L’indicizzazione si è fermata per un errore interno. Riparte tra un minuto.
search-sentence-crashed-stopped = L’indicizzazione si è fermata per un errore interno. Riparte alla prossima apertura di Parvel.
search-sentence-scanning = Lettura del tuo catalogo. Poi inizia l’indicizzazione.
search-sentence-indexing = Indicizzazione in background.
search-sentence-up-to-date = Tutto aggiornato.
search-sentence-needs-plan = In pausa: la ricerca foto è inclusa in un piano.
search-sentence-needs-purchase = In pausa: la ricerca foto si attiva dopo che hai acquistato crediti.
search-sentence-paused-battery = In pausa durante l’alimentazione a batteria.
search-sentence-paused-agent-turn = In pausa mentre Parvel lavora.
search-sentence-paused-point-picker = In pausa mentre segni i punti.
search-sentence-paused-lightroom-busy = In pausa mentre Lightroom è occupato con lavori propri; Parvel riprova ogni qualche minuto.
search-sentence-paused-lightroom-closed = In pausa finché Lightroom Classic non è aperto.
search-sentence-paused-by-you = Messa in pausa da te.
search-sentence-paused-server = In pausa per un momento: Parvel è occupato.
search-sentence-paused-low-disk = In pausa mentre il disco è quasi pieno.
search-sentence-paused-lightroom-memory = In pausa mentre Lightroom usa molta memoria (riavviarlo la libera).
search-sentence-paused-window-closed = In pausa mentre questa finestra è chiusa.
search-sentence-free-index-used = Il tuo indice gratuito è esaurito.
search-sentence-free-index-other-catalog = Il tuo indice gratuito è in uso per un altro catalogo.
search-sentence-no-credits = In pausa: hai finito i crediti.
search-sentence-disk-full = Interrotta: il disco è pieno. Libera un po’ di spazio; l’indicizzazione riprende da sola.
search-sentence-rebuilding = L’indice delle foto era danneggiato e viene ricostruito dalla copia di Parvel.
search-sentence-credits-kept =
    { $n ->
        [one] In pausa: l’indicizzazione tiene { $n } credito per le modifiche.
       *[other] In pausa: l’indicizzazione tiene { $n } crediti per le modifiche.
    }

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)
search-waiting =
    { $n ->
        [one] { $n } foto non è indicizzata; indicizzarla costa circa { $credits ->
            [one] { $credits } credito
           *[other] { $credits } crediti
        }.
       *[other] { $n } foto non sono indicizzate; indicizzarle costa circa { $credits ->
            [one] { $credits } credito
           *[other] { $credits } crediti
        }.
    }

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)
search-free-not-started-limit = Non iniziato (fino a { $n } foto)
search-free-not-started = Non iniziato
search-free-used-of = Usate: { $used } di { $n } foto
search-free-this-catalog = In uso per questo catalogo
search-free-used = Esaurito
search-free-other-catalog = In uso per un altro catalogo
search-free-none = Nessuno su questo account

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)
search-footer-crashed = Ricerca foto interrotta per un errore
search-footer-crashed-short = Ricerca interrotta
search-footer-sign-in = Ricerca foto: accedi per indicizzare
search-footer-sign-in-short = Serve l’accesso
search-footer-restart = Ricerca foto: riavvia Lightroom
search-footer-restart-short = Riavvia Lightroom
search-footer-waiting-lightroom = Ricerca foto: in attesa di Lightroom
search-footer-waiting-lightroom-short = Attesa Lightroom
search-footer-updating = Ricerca foto: aggiornamento dell’indice…
search-footer-updating-short = Aggiornamento…
search-footer-scanning = Lettura del catalogo { $seen } di { $total }
search-footer-scanning-percent = Lettura del catalogo { $percent }
search-footer-scanning-short = Lettura { $percent }
search-footer-scanning-shortest = { $percent }
search-footer-indexing = Indicizzazione foto { $indexed } di { $total }
search-footer-indexing-short = Indicizzazione { $indexed } di { $total }
search-footer-indexing-percent = Indicizzazione { $percent }
search-footer-indexing-shortest = { $percent }
search-footer-waiting =
    { $n ->
        [one] In attesa di { $n } descrizione
       *[other] In attesa di { $n } descrizioni
    }
search-footer-waiting-short = In attesa: { $n }
search-footer-failed = Impossibile indicizzare { $n } foto
search-footer-failed-short =
    { $n ->
        [one] { $n } non indicizzata
       *[other] { $n } non indicizzate
    }
search-footer-paused = Indicizzazione in pausa: { $reason }
search-footer-paused-short = In pausa: { $reason }
search-footer-paused-shortest = In pausa
search-footer-free-used = Indice gratuito esaurito: { $n } foto in attesa
search-footer-free-used-short = Indice esaurito
search-footer-free-other-catalog = Indice gratuito in uso per un altro catalogo
search-footer-free-other-catalog-short = Indice in uso
search-footer-credits-low = Indicizzazione in pausa: crediti scarsi
search-footer-credits-low-short = Crediti scarsi
search-footer-out-of-credits = Indicizzazione in pausa: crediti esauriti
search-footer-out-of-credits-short = Crediti esauriti
search-footer-disk-full = Indicizzazione interrotta: il disco è pieno
search-footer-disk-full-short = Disco pieno
search-footer-rebuilding = Ricostruzione dell’indice delle foto
search-footer-rebuilding-short = Ricostruzione

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)
search-pause-short-battery = a batteria
search-pause-short-agent-turn = Parvel sta lavorando
search-pause-short-point-picker = stai segnando punti
search-pause-short-lightroom-busy = Lightroom è occupato
search-pause-short-lightroom-closed = Lightroom è chiuso
search-pause-short-by-you = da te
search-pause-short-server = Parvel è occupato
search-pause-short-low-disk = disco quasi pieno
search-pause-short-lightroom-memory = riavvia Lightroom
search-pause-short-window-closed = finestra chiusa
search-pause-short-needs-plan = serve un piano
search-pause-short-needs-purchase = acquista crediti

## Photo search: the footer line’s tooltip
search-footer-tip = Ricerca foto: cosa sta facendo l’indicizzazione, e le sue impostazioni
search-footer-tip-words = Ricerca foto: { $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)
search-list-off = Disattivata
search-list-on = Attivata
search-list-crashed = Interrotta per un errore
search-list-needs-credits = Servono crediti
search-list-needs-plan = Serve un piano
search-list-paused = In pausa
search-list-waits-sign-in = Attende l’accesso
search-list-restart = Riavvia Lightroom
search-list-waits-lightroom = Attende Lightroom
search-list-updating = Aggiornamento indice
search-list-reading = Lettura del catalogo
search-list-up-to-date = Aggiornata
search-list-indexed = { $percent } indicizzato
search-list-up-to-date-failed =
    { $n ->
        [one] Aggiornata, { $n } non riuscita
       *[other] Aggiornata, { $n } non riuscite
    }
search-list-paused-battery = In pausa a batteria
search-list-paused-low-disk = In pausa: disco quasi pieno
search-list-free-used = Indice gratuito esaurito
search-list-free-in-use = Indice gratuito in uso
search-list-credits-low = Crediti scarsi
search-list-out-of-credits = Crediti esauriti
search-list-disk-full = Disco pieno
search-list-rebuilding = Ricostruzione indice

## Settings › Photo search while off: the enable page
search-enable-sentence = Chiedi nella chat qualsiasi foto del tuo catalogo in base a ciò che contiene, per esempio “foto di gatti grigi”. Per questo, Parvel prima indicizza il catalogo.
search-enable-sent = Cosa viene inviato
search-enable-sent-words = Una piccola anteprima di ogni foto di questo catalogo.
search-enable-goes = Dove va
search-enable-goes-words = Al server di Parvel, poi al fornitore di IA, che la elimina una volta descritta.
search-enable-kept = Cosa viene conservato
search-enable-kept-words = Le descrizioni sul nostro server finché hai un account (lì ogni anteprima viene eliminata una volta descritta); l’indice su questo computer.
search-enable-included = Incluso
search-enable-included-words = Indicizzazione fino a 100.000 foto, una volta per account.
search-enable-runs = Quando funziona
search-enable-runs-words = In background, mentre Lightroom Classic e questa finestra sono aperti.
search-needs-plan-line = La ricerca foto è inclusa in un piano.
search-needs-purchase-line = La ricerca foto si attiva dopo che hai acquistato crediti.
search-turn-on = Attiva
search-turn-on-tip = Attiva la ricerca foto e avvia l’indicizzazione di questo catalogo
search-start-indexing = Avvia l’indicizzazione
search-start-indexing-waits-tip = Attende che le foto di questo catalogo siano contate in Lightroom Classic
search-start-indexing-tip = Attiva la ricerca foto e avvia l’indicizzazione di questo catalogo; le foto oltre l’indice gratuito usano i tuoi crediti
search-subscribe = Abbonati
search-subscribe-tip = Apre i piani su @WEB_DOMAIN@: la ricerca foto è inclusa in ogni piano, Basic e Pro
search-buy-credits = Acquista crediti
search-buy-credits-tip = Apre il tuo account su @WEB_DOMAIN@, dove puoi acquistare crediti

## Settings › Photo search while on
search-switch = Ricerca foto
search-switch-caption = Chiedi nella chat qualsiasi foto in base a ciò che contiene.
search-switch-tip = Se la disattivi, indicizzazione e ricerca si fermano; l’indice resta per quando la riattivi
search-this-catalog = Questo catalogo
search-rendering-previews = Rendering delle anteprime: Lightroom sta creando le anteprime delle foto che non ne hanno (la parte lenta).
search-runs-while = L’indicizzazione procede mentre questa finestra e Lightroom Classic sono aperti; la finestra può essere ridotta a scheda.
search-resume = Riprendi
search-resume-tip = Riprendi l’indicizzazione
search-pause = Pausa
search-pause-tip = Metti in pausa l’indicizzazione
search-row-catalog = Catalogo
search-row-to-send = Da inviare
search-row-being-described = In descrizione
search-row-time-left = Tempo rimasto
search-catalog-photos = { $n } foto
search-catalog-photos-videos =
    { $n } foto ({ $videos ->
        [one] { $videos } video escluso
       *[other] { $videos } video esclusi
    })
search-progress-reading = Lettura del catalogo: { $seen } di { $total }
search-progress-indexed = Foto indicizzate: { $indexed } di { $total }
search-failed = Impossibile indicizzare { $n } foto
search-failed-caption =
    { $n ->
        [one] Lightroom non ha fornito un’anteprima, o Parvel non è riuscito a descriverla. Verrà riprovata tra una settimana.
       *[other] Lightroom non ha fornito un’anteprima, o Parvel non è riuscito a descriverle. Verranno riprovate tra una settimana.
    }
search-retry = Riprova ora
search-retry-tip = Crea e invia di nuovo le loro anteprime ora
search-indexing = Indicizzazione
search-speed = Velocità
search-speed-gentle = Leggera
search-speed-normal = Normale
search-speed-fast = Veloce
search-speed-gentle-caption = Indicizza lentamente, lasciando a Lightroom e a questo computer quasi tutto il loro tempo.
search-speed-normal-caption = Indicizza a ritmo costante mentre lavori.
search-speed-fast-caption = Indicizza alla velocità con cui Lightroom crea le anteprime; nel frattempo Lightroom potrebbe sembrare più lento.
search-pause-on-battery = Pausa con alimentazione a batteria
search-pause-on-battery-caption = L’indicizzazione attende mentre questo computer funziona a batteria.
search-lapsed = Ora la ricerca foto richiede un piano. Le foto indicizzate finora restano su questo computer; indicizzazione e ricerca riprendono quando ti abboni.
search-lapsed-packs = Ora la ricerca foto richiede crediti. Le foto indicizzate finora restano su questo computer; indicizzazione e ricerca riprendono quando acquisti crediti.

## Settings › Photo search: indexing with credits
search-credits = Indicizzazione con crediti
search-get-credits = Ottieni crediti
search-get-credits-tip = Apre il tuo account su @WEB_DOMAIN@, dove puoi scegliere un piano o passare a uno superiore
search-credits-caption-packs =
    Le foto non coperte dall’indice gratuito vengono indicizzate con i tuoi crediti, circa { $credits ->
        [one] { $credits } credito
       *[other] { $credits } crediti
    } ogni { $thousand } foto (circa { $price }). L’indicizzazione tiene { $kept ->
        [one] { $kept } credito
       *[other] { $kept } crediti
    } per le modifiche.
search-keep-indexing-priced = Continua a indicizzare con i crediti, circa { $price }
search-keep-indexing-priced-tip = Indicizza con i tuoi crediti le foto non coperte dall’indice gratuito
search-stop-indexing-credits = Smetti di indicizzare con i crediti
search-stop-indexing-credits-tip = Le foto non coperte dall’indice gratuito attendono finché non riprendi a indicizzare con i crediti
search-keep-indexing = Continua a indicizzare con i crediti
search-keep-indexing-caption =
    Le foto non coperte dall’indice gratuito vengono indicizzate con i tuoi crediti, circa { $credits ->
        [one] { $credits } credito
       *[other] { $credits } crediti
    } ogni { $thousand } foto.
search-cents = { $dollars }

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer
settings-back = Indietro
settings-back-tip = Torna a tutte le impostazioni (Esc)
settings-close = Chiudi
settings-close-tip-esc = Chiudi le impostazioni (Esc)
settings-close-tip = Chiudi le impostazioni
settings-page-list = Impostazioni
settings-page-general = Generali
settings-page-window = Finestra
settings-page-search = Ricerca foto
settings-page-account = Il tuo account
settings-footer-version = Parvel { $version }
settings-footer-quit = Esci da Parvel
settings-footer-quit-tip = File › Extra plug-in › { $item } in Lightroom lo riapre

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)
settings-list-general-with-lightroom = Si apre con Lightroom Classic
settings-list-general-by-hand = Si apre da Extra plug-in
settings-list-window-overlay =
    { $side ->
        [left] Sopra i pannelli di Lightroom, a sinistra
       *[right] Sopra i pannelli di Lightroom, a destra
    }
settings-list-window-sidecar =
    { $side ->
        [left] Accanto a Lightroom, a sinistra
       *[right] Accanto a Lightroom, a destra
    }
settings-list-window-free = Una finestra libera
settings-list-account-credits = { $credits } crediti rimasti
settings-list-account-signed-in = Accesso effettuato
settings-list-account-signing-in = Accesso in corso…
settings-list-account-checking = Verifica in corso…
settings-list-account-unreachable = Parvel non raggiungibile
settings-list-account-open = Nessun accesso necessario
settings-list-account-signed-out = Accesso non effettuato

## Settings › General
settings-general-starting = Avvio
settings-general-open-with-lightroom = Apri con Lightroom Classic
settings-general-open-with-lightroom-caption = Attende come scheda sul bordo di Lightroom finché non ci fai clic.
settings-general-open-with-lightroom-tip = Attivato: il plug-in apre Parvel come scheda sul bordo di Lightroom al prossimo avvio di Lightroom. Disattivato: solo File › Extra plug-in › { $item } in Lightroom lo apre.
settings-general-open-with-lightroom-tip-dev = Attivato: il plug-in di sviluppo apre l’app di sviluppo come scheda sul bordo di Lightroom al prossimo avvio di Lightroom. Disattivato: solo File › Extra plug-in › { $item } in Lightroom la apre.
settings-general-updates = Aggiornamenti
settings-general-privacy = Riservatezza
settings-general-send-reports = Invia segnalazioni di errore
settings-general-send-reports-caption = Solo cosa è andato storto e la versione, mai le tue foto o le tue chat.

## Settings › General › Updates: the two switches and the line under each
updater-check = Cerca nuove versioni
updater-install = Installa gli aggiornamenti automaticamente
updater-switch-failed = Impossibile salvare la modifica. Riprova.
updater-install-development = Solo nella versione installata di Parvel.
updater-env-off = Disattivato qui da ZIV_TANDEL_UPDATE_CHECK.
updater-install-no-updater = Questa copia non ha un programma di aggiornamento: le nuove versioni si possono scaricare da qui.
updater-install-check-off = Richiede “Cerca nuove versioni”.
updater-install-offered = Le nuove versioni si possono scaricare da qui.
updater-install-fallback = Scaricabili da qui finché il programma di aggiornamento non funziona di nuovo.
updater-install-os-too-old = La versione più recente richiede un sistema più nuovo di quello di questo computer.
updater-install-silent = Le nuove versioni si installano da sole mentre la finestra è chiusa.
updater-check-development-on = Attivato per questa build di sviluppo (ZIV_TANDEL_UPDATE_CHECK=on).
updater-check-development = Una build di sviluppo: non si aggiorna da sola.
updater-check-env-on = Attivato qui da ZIV_TANDEL_UPDATE_CHECK.
updater-check-on = Parvel cerca nuove versioni su @WEB_DOMAIN@.
updater-check-off = Parvel non cercherà nuove versioni.

## Settings › Account
settings-account-signed-out = Accesso non effettuato
settings-account-sign-in-to-start = Accedi per iniziare a modificare.
settings-account-sign-in = Accedi
settings-account-sign-in-tip = Apre @WEB_DOMAIN@ nel tuo browser con un codice da approvare
settings-account-sign-up = Registrati
settings-account-sign-up-tip = Apre la pagina di registrazione di @WEB_DOMAIN@ nel tuo browser
settings-account-both-open = Entrambi aprono @WEB_DOMAIN@ nel tuo browser.
settings-account-signing-in = Accesso in corso…
settings-account-check-code = Controlla che il browser mostri { $code }, poi approva lì.
settings-account-asking-code = Richiesta di un codice di accesso a @WEB_DOMAIN@…
settings-account-cancel = Annulla
settings-account-checking = Verifica dell’accesso…
settings-account-unreachable = Impossibile raggiungere Parvel ora
settings-account-unreachable-retry = Nuovo tentativo tra qualche secondo…
settings-account-open = Nessun accesso necessario
settings-account-open-caption = Questo server lascia entrare questo computer senza account.
settings-account-signed-in = Accesso effettuato
settings-account-device-since = { $device }, accesso effettuato { $when }
settings-account-since = Accesso effettuato { $when }
settings-account-credits = Crediti
settings-account-credits-left = { $credits } crediti rimasti
settings-account-buy-credits = Acquista crediti
settings-account-buy-credits-tip = Il tuo account su @WEB_DOMAIN@: acquista crediti, imposta la ricarica automatica e consulta la fatturazione
settings-account-get-credits = Ottieni crediti
settings-account-get-credits-tip = Il tuo account su @WEB_DOMAIN@, per scegliere un piano o passare a uno superiore
settings-account-account = Il tuo account
settings-account-account-tip = Il tuo account su @WEB_DOMAIN@: piano, crediti e fatturazione
settings-account-devices = Dispositivi
settings-account-devices-tip = I computer collegati al tuo account, su @WEB_DOMAIN@
settings-account-sign-out-caption = “Esci” rimuove questo computer dal tuo account.
settings-account-sign-out = Esci

## Settings › Window: where the window sits
settings-window-where = Posizione
settings-window-tile-sidecar = Accanto
settings-window-tile-overlay = Sui pannelli
settings-window-tile-free = Libera
settings-window-tile-sidecar-tip = Accanto alla finestra di Lightroom, alta quanto i suoi pannelli
settings-window-tile-overlay-tip = Dentro la finestra di Lightroom, sopra la colonna dei pannelli di quel lato
settings-window-tile-free-tip = Una finestra che posizioni tu
settings-window-caption = { $meaning } { $then }
settings-window-means-sidecar =
    { $side ->
        [left] Accanto alla finestra di Lightroom, alla sua sinistra, lasciandole tutto il suo spazio.
       *[right] Accanto alla finestra di Lightroom, alla sua destra, lasciandole tutto il suo spazio.
    }
settings-window-means-overlay =
    { $side ->
        [left] Copre la colonna dei pannelli di sinistra di Lightroom.
       *[right] Copre la colonna dei pannelli di destra di Lightroom.
    }
settings-window-means-free = Una finestra a sé che puoi spostare ovunque.
settings-window-other-side =
    { $side ->
        [left] Accanto alla finestra di Lightroom, alla sua sinistra: a destra non c’è spazio. Trascina il bordo esterno per cambiare la larghezza.
       *[right] Accanto alla finestra di Lightroom, alla sua destra: a sinistra non c’è spazio. Trascina il bordo esterno per cambiare la larghezza.
    }
settings-window-drag = Trascina il bordo esterno per cambiare la larghezza.
settings-window-click-collapses = Fai clic in Lightroom e si riduce a una scheda.
settings-window-covers-for-now = Per ora copre i pannelli di Lightroom: Lightroom è a schermo intero, o accanto non c’è spazio.
settings-window-over-full-screen = Sopra i pannelli di Lightroom mentre Lightroom è a schermo intero.
settings-window-close-becomes-tab = Chiudila mentre Lightroom è aperto e diventa una scheda sul bordo di Lightroom.
settings-window-free-for-now = Per ora è una finestra libera.
settings-window-tab-needs-permission = Per diventare una scheda sul bordo di Lightroom serve il permesso Accessibilità.
settings-window-needs-permission = Serve il permesso Accessibilità; fino ad allora è una finestra libera.
settings-window-waiting = Lightroom Classic non è aperto: si aggancerà quando lo sarà.
settings-window-hidden = Nascosta finché lo è la finestra di Lightroom.
settings-window-side = Lato
settings-window-side-caption = Su quale lato della finestra di Lightroom si trova, e dove attende la sua scheda.
settings-window-side-left = Sinistra
settings-window-side-right = Destra
settings-window-height = Altezza
settings-window-height-free = Una finestra libera mantiene le dimensioni che le dai.
settings-window-height-custom = I tuoi bordi superiore e inferiore.
settings-window-height-panels = Alta quanto la colonna dei pannelli di Lightroom.
settings-window-height-custom-waits = I tuoi bordi superiore e inferiore, modificabili mentre Parvel è accanto a Lightroom Classic.
settings-window-height-panels-waits = Alta quanto la colonna dei pannelli di Lightroom. “Su misura” si imposta mentre Parvel è accanto a Lightroom Classic.
settings-window-height-choice-panels = Pannelli di Lightroom
settings-window-height-choice-panels-short = Pannelli
settings-window-height-choice-panels-tip = Alta quanto la colonna dei pannelli di Lightroom
settings-window-height-choice-custom = Su misura
settings-window-calibrate = Calibra…
settings-window-calibrate-tip = Imposta il limite superiore e inferiore trascinando i bordi della finestra
settings-window-collapse = Riduci quando faccio clic su Lightroom
settings-window-collapse-over = Esc o la scheda la riducono in qualsiasi momento.
settings-window-collapse-free = Solo sopra i pannelli. Una finestra libera si riduce con Esc o con il pulsante di chiusura.
settings-window-collapse-beside = Solo sopra i pannelli. Qui la riducono Esc o la scheda.

## The dock’s banners above the message box
dock-open-item = Apri Parvel
dock-open-item-dev = Apri Parvel Dev
dock-permission = Per stare accanto a Lightroom Classic, Parvel ha bisogno del permesso Accessibilità: attiva Parvel in Impostazioni di Sistema › Privacy e sicurezza › Accessibilità. Fino ad allora è una finestra libera.
dock-permission-open = Apri Impostazioni di Sistema
dock-permission-free = Usa una finestra libera
dock-permission-not-now = Non ora
dock-permission-not-now-tip = Nascondi Parvel per ora. File › Extra plug-in › { $item } in Lightroom lo mostra di nuovo
dock-closed = Lightroom Classic si è chiuso. Parvel si aggancerà di nuovo accanto quando si riaprirà.
dock-closed-ok = OK
dock-calibrating = Trascina i bordi superiore e inferiore di questa finestra per allinearli ai pannelli di Lightroom.
dock-calibrating-done = Fine
dock-calibrating-reset = Ripristina
dock-calibrating-reset-tip = Segui di nuovo i pannelli di Lightroom

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)
tab-collapse = Riduci a scheda sul bordo di Lightroom (Esc)
tab-show-working = Mostra Parvel (al lavoro…)
tab-show-unread = Mostra Parvel (nuova risposta)
tab-show = Mostra Parvel
