# Ventana de chat de Parvel: los mensajes en español.
#
# Estilo de la casa para futuros traductores:
#  - tuteo (“tú”) en todos los mensajes; tono claro y directo;
#  - tipografía como en inglés: comillas “ ”, apóstrofo ’, puntos
#    suspensivos …, › entre niveles de menú, · entre cifras de una fila;
#    signos de apertura ¿ y ¡; espacio de no separación U+00A0 entre una
#    cifra y su unidad (“2,0 s”, “200 %”, “5 MB”);
#  - términos de la versión española de Lightroom Classic (Historia, copia
#    virtual, previsualización, máscara, recorte, catálogo, módulo externo,
#    módulo Revelar, Biblioteca…); “equipo” para el ordenador;
#  - “Parvel” es el nombre del producto: nunca se traduce, y va sin artículo.
# Mismos mensajes, mismo orden y mismos comentarios de sección que el inglés;
# las variables y las claves de las selecciones sobre palabras son las del
# inglés. Plurales: one y other. El marcador del dominio del sitio (entre dos
# arrobas) se deja tal cual.

## Settings › General › Language

settings-general-language = Idioma
settings-general-language-caption = La ventana sigue el idioma de Lightroom, salvo que elijas otro.
settings-general-language-automatic = Automático — { $language }
settings-general-language-menu = Idioma de la ventana

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear

header-settings = Ajustes
header-settings-tip-mac = Ajustes (⌘,)
header-settings-tip-other = Ajustes (Ctrl+,)
header-settings-tip-look = { $settings }: { $page } necesita tu atención
header-settings-tip-looks = { $settings }: { $first } y { $second } necesitan tu atención
header-new-chat = Nuevo chat
header-new-chat-tip = Empieza un chat nuevo sobre la foto seleccionada en Lightroom
header-revert = Revertir
header-revert-tip = Deshace todos los pasos de Parvel en esta foto
header-undo = Deshacer
header-undo-tip = Deshace el último paso de Parvel
header-no-photo = Ninguna foto
header-virtual-copy = copia virtual
header-taken = tomada el { $date }
header-photo-id = foto { $id }
header-connected = Conectado a Lightroom Classic
header-connected-short = Conectado
header-no-photo-selected = Conectado, sin foto seleccionada en Lightroom
header-no-photo-selected-short = Sin selección
header-connecting = Conectando con Lightroom Classic…
header-connecting-short = Conectando…
header-not-connected = Sin conexión con Lightroom Classic
header-not-connected-short = Sin conexión

## Banners above the message box

chat-switch-pending = { $photo } se abrirá cuando termine esta respuesta.
chat-switch-pending-photo = Foto { $id }
chat-signed-out-why = { $why } Iniciar sesión abre @WEB_DOMAIN@ en tu navegador.
chat-signed-out = Este equipo no tiene la sesión iniciada. Iniciar sesión abre @WEB_DOMAIN@ en tu navegador.
chat-sign-in = Iniciar sesión
chat-sign-up = Registrarse
chat-sign-up-tip = Abre la página de registro de @WEB_DOMAIN@ en tu navegador
chat-sign-in-asking = Solicitando un código de inicio de sesión…
chat-sign-in-open = Abre { $page } en tu navegador e introduce este código:
chat-page-open = Abre { $page } en tu navegador.
chat-sign-in-opened = Tu navegador ha abierto { $site }. Comprueba que muestra este código y luego apruébalo:
chat-sign-in-waiting = Esperando la aprobación…
chat-sign-in-open-again = Volver a abrir
chat-cancel = Cancelar
chat-unreachable = No se puede conectar con Parvel. Reintentando…
chat-ok = Aceptar
chat-update-available = Parvel { $version } ya está disponible.
chat-not-now = Ahora no
chat-download = Descargar
chat-download-tip = Abre la página de descargas de @WEB_DOMAIN@ en tu navegador
chat-plugin-behind = El módulo externo de Parvel en Lightroom es más antiguo que esta ventana. Reinicia Lightroom para terminar de actualizar Parvel.
chat-updating = Actualizando Parvel…
chat-updating-reopens = Parvel se volverá a abrir solo cuando la nueva versión esté instalada.
chat-picking = Marcando puntos en la ventana de selección.
chat-picking-count =
    { $n ->
        [one] Marcando puntos en la ventana de selección: { $n } punto por ahora.
       *[other] Marcando puntos en la ventana de selección: { $n } puntos por ahora.
    }
chat-picking-show = Mostrar
chat-picking-show-tip = Trae la ventana de selección al frente
chat-picking-cancel-tip = Cierra la selección y deja los puntos como estaban
chat-picking-done = Listo
chat-picking-done-tip = Conserva estos puntos para tu próximo mensaje

## Mark points, at the left under the message box

chat-points-mark = Marcar puntos
chat-points-waiting =
    { $n ->
        [one] { $n } punto marcado irá con tu próximo mensaje
       *[other] { $n } puntos marcados irán con tu próximo mensaje
    }
chat-points-waiting-short =
    { $n ->
        [one] { $n } punto marcado
       *[other] { $n } puntos marcados
    }
chat-points-remove = Quitar los puntos marcados

## The empty chat: Parvel’s hello and things to try

chat-welcome-hello = Hola, soy Parvel. Dime cómo te gustaría que quedara esta foto y haré los cambios en Lightroom mientras miras.
chat-welcome-abilities = Puedo trabajar la luz y el color, recortar y enderezar, crear máscaras del cielo, del sujeto o de los ojos de alguien, pasarla a blanco y negro o probar otro perfil. ¿No sabes por dónde empezar? Pregúntame qué cambiaría yo. Cada cambio es un paso en la Historia de Lightroom, y Deshacer lo revierte.
chat-welcome-try = Prueba una:
chat-suggestion-brighter = Hazla más luminosa y un poco más cálida
chat-suggestion-sky = Intensifica el azul del cielo
chat-suggestion-subject = Haz que el sujeto destaque
chat-suggestion-straighten = Enderézala y recórtala un poco más
chat-suggestion-black-and-white = Pruébala en blanco y negro
chat-suggestion-what-would-you-change = ¿Qué cambiarías de esta foto?
chat-welcome-tip = Consejo: haz clic en una imagen del chat para verla en grande, y marca puntos en ella para preguntar por su color.

## The strength slider under Parvel’s latest edit

chat-strength = Intensidad
chat-strength-less = Menos
chat-strength-more = Más
chat-strength-tip = Intensidad de “{ $edit }”: arrastra a tu gusto, sin mensaje y sin créditos

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover

chat-feedback-good = Buena respuesta
chat-feedback-bad = Mala respuesta
chat-feedback-thanks = Gracias por decírnoslo
chat-feedback-text-hint = ¿Qué ha fallado? (opcional)
chat-feedback-send = Enviar
chat-feedback-close = Cerrar

## The message box

chat-hint-signed-out = Inicia sesión para chatear con Parvel
chat-hint = Pide a Parvel que edite esta foto, o pregúntale por ella
chat-hint-waiting = Esperando una foto…
chat-send = Enviar
chat-stop = Detener

## Errors in the chat

chat-error-updating-itself = Esta versión de Parvel necesita una actualización. Se está actualizando y se volverá a abrir en un momento.
chat-error-get-credits = Obtener créditos
chat-error-buy-credits = Comprar créditos
chat-error-try-again = Reintentar

## Pictures in the chat

chat-thumb-tip = Haz clic para verla en grande
chat-image-missing = (imagen no disponible)
chat-crop-whole = La imagen completa, con el recorte actual marcado
chat-crop-proposal = Propuesta de recorte (sin aplicar)

## Questions (a dialog over the chat)

chat-confirm-revert-title = ¿Revertir todos los pasos de Parvel?
chat-confirm-revert-body =
    { $steps ->
        [one] La foto vuelve a quedar como estaba antes del primer paso de Parvel ({ $steps } paso). La Historia de Lightroom guarda un registro.
       *[other] La foto vuelve a quedar como estaba antes del primer paso de Parvel ({ $steps } pasos). La Historia de Lightroom guarda un registro.
    }
chat-confirm-revert = Revertir
chat-confirm-revert-anyway-title = ¿Revertir de todos modos?
chat-confirm-undo-anyway-title = ¿Deshacer de todos modos?
chat-confirm-changed-by-hand = La foto se ha cambiado a mano desde el último paso de Parvel ({ $settings }). Si continúas, se descartará ese cambio.
chat-confirm-revert-anyway = Revertir igualmente
chat-confirm-undo-anyway = Deshacer igualmente
chat-confirm-sign-out-title = ¿Cerrar sesión?
chat-confirm-sign-out-shared = Este equipo tiene la sesión iniciada con un token compartido. Cerrar sesión lo quita de este equipo; Iniciar sesión lo recupera.
chat-confirm-sign-out-body = Este equipo tiene la sesión iniciada. Cerrar sesión la quita de este equipo y de @WEB_DOMAIN@; Iniciar sesión la recupera.
chat-confirm-sign-out-body-device = Este equipo ({ $device }) tiene la sesión iniciada. Cerrar sesión la quita de este equipo y de @WEB_DOMAIN@; Iniciar sesión la recupera.
chat-confirm-sign-out-body-email = Este equipo tiene la sesión iniciada como { $email }. Cerrar sesión la quita de este equipo y de @WEB_DOMAIN@; Iniciar sesión la recupera.
chat-confirm-sign-out-body-device-email = Este equipo ({ $device }) tiene la sesión iniciada como { $email }. Cerrar sesión la quita de este equipo y de @WEB_DOMAIN@; Iniciar sesión la recupera.
chat-confirm-sign-out = Cerrar sesión
chat-confirm-cancel = Cancelar

## The large view: an image of the chat open large

viewer-title-with-message = Imagen enviada con tu mensaje
viewer-title-with-search = Imagen enviada con tu búsqueda
viewer-title-your-points = Tus puntos
viewer-title-measured = Medido aquí
viewer-title-mark-points = Marcar puntos
viewer-title-close-up = Ampliación { $n }
viewer-title-image = Imagen
viewer-back = Volver
viewer-back-tip = Volver al chat (Esc)
viewer-mark-points = Marcar puntos
viewer-mark-points-tip = Marca puntos en esta imagen para preguntar por su color
viewer-image = La imagen
viewer-image-not-loaded = No se ha podido cargar la imagen.
viewer-overview = Vista general de toda la imagen
viewer-zoom-fit = Ajustar
viewer-zoom-fit-tip = Ajustar la imagen completa (Z, o ⌘0 / Ctrl+0)
viewer-zoom-1-tip = Un píxel de la imagen por punto, tal como lo mide el agente (Z)
viewer-zoom-2-tip = Dos puntos por píxel
viewer-zoom-4-tip = Cuatro puntos por píxel, lo más cerca posible

## The point picker (the large view with a list of points)

picker-cancel = Cancelar
picker-cancel-tip = Deja los puntos como estaban (Esc)
picker-done = Listo
picker-done-tip = Conserva estos puntos para tu próximo mensaje (Retorno)
picker-clear-all = Borrar todo
picker-clear-all-tip = Quita todos los puntos
picker-guidance-first =
    { $max ->
        [one] Haz clic en la foto para marcar hasta { $max } punto.
       *[other] Haz clic en la foto para marcar hasta { $max } puntos.
    }
picker-guidance-first-short = Haz clic en la foto para marcar puntos.
picker-count =
    { $max ->
        [one] { $n } de { $max } punto.
       *[other] { $n } de { $max } puntos.
    }
picker-guidance-add = { $count } Haz clic en la foto para añadir uno; arrastra un punto para moverlo y haz clic en él para quitarlo.
picker-guidance-add-move = { $count } Haz clic para añadir; arrastra un punto para moverlo.
picker-guidance-add-short = { $count } Clic para añadir, o en un punto para quitarlo.
picker-guidance-full = { $count } Arrastra un punto para moverlo y haz clic en él para quitarlo.
picker-guidance-full-short = { $count } Haz clic en un punto para quitarlo.
picker-empty = Aquí aparecerán sus lecturas. Listo conserva los puntos para tu próximo mensaje.
picker-replaces =
    { $n ->
        [one] Los puntos que marques aquí sustituyen al punto que espera en otra imagen.
       *[other] Los puntos que marques aquí sustituyen a los { $n } puntos que esperan en otra imagen.
    }
picker-no-reading = Sin lectura: no se ha podido leer la imagen
picker-remove-point = Quitar el punto { $n }

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)

reading-line = { $label }: L { $l } a { $a } b { $b }, sRGB { $red } { $green } { $blue }
reading-line-flagged = { $reading } ({ $flags })
reading-flag-uneven = irregular
reading-flag-clipped = recortado
reading-flag-beyond-srgb = fuera de sRGB
reading-flag-separator = { ", " }
reading-flags = ({ $flags })
reading-column-l = L
reading-column-a = a
reading-column-b = b
reading-column-srgb = sRGB
reading-point = punto { $n }
reading-here = aquí
reading-measured = Medido en { $spots }
reading-your-points = Tu { $spots }
reading-spot-separator = { "; " }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)

status-reading-photo = Leyendo la foto
status-unchanged = Sin cambios desde el último renderizado; no se renderiza
status-rendering = Renderizando la foto
status-preview-out-of-date = La previsualización de Lightroom no está actualizada; se envía tal cual
status-no-preview = Lightroom no tiene previsualización de la foto; no se envía ninguna
status-rendering-full-size-again = Renderizando la foto a tamaño completo para volver a mirarla de cerca
status-rendered = Renderizada a { $width }x{ $height } desde { $source } en { $seconds } s
status-rendered-converted = Renderizada a { $width }x{ $height } desde { $source } en { $seconds } s, { $colour }
status-rendered-from-preview = la previsualización ({ $width }x{ $height })
status-rendered-from-export = una exportación
status-rendered-from-export-because = una exportación (previsualización: { $why })
status-rendered-colour = convertida a sRGB desde { $profile }
status-computing-ai-selection = Lightroom está calculando la selección con IA
status-rendering-to-measure = Renderizando la foto para medirla
status-rendering-to-compare = Renderizando la foto para compararla
status-rendering-full-size = Renderizando la foto a tamaño completo
status-crop-drawn = Recorte dibujado sobre la imagen sin recortar: { $path }
catalog-searching = Buscando en el catálogo…
catalog-going-back = Volviendo a las fotos de antes de la búsqueda…

## The chat: one line per thing the agent did (a full line of the chat, wraps)

step-applied = Aplicado: { $name } ({ $changes })
step-applied-unlisted = Aplicado: { $name }
step-changes-separator = { ", " }
step-not-applied = No aplicado: { $why }
step-not-measured = No medido: { $why }
step-profile-groups = Se han listado los grupos de perfiles
step-profiles = Se han buscado perfiles que coincidan con “{ $query }”
step-searched-nothing = Búsqueda en el catálogo: sin coincidencias
step-searched-shown =
    Búsqueda en el catálogo: { $n ->
        [one] { $n } foto, mostrada
       *[other] { $n } fotos, mostradas
    } en “{ $collection }”
step-searched-not-shown =
    Búsqueda en el catálogo: { $n ->
        [one] { $n } foto, no mostrada
       *[other] { $n } fotos, no mostradas
    }
step-searched = Búsqueda en el catálogo
step-returned = Se ha vuelto a lo que Lightroom mostraba antes de la búsqueda
step-described-search-off = La búsqueda de fotos está desactivada: no se ha leído ninguna descripción
step-described-needs-purchase = La búsqueda de fotos se activa al comprar créditos: no se ha leído ninguna descripción
step-described-needs-plan = La búsqueda de fotos viene con un plan: no se ha leído ninguna descripción
step-described-this = Se ha leído la descripción de esta foto hecha por la búsqueda de fotos
step-described-photo = Se ha leído la descripción de la foto { $id } hecha por la búsqueda de fotos
step-not-described-this = La búsqueda de fotos aún no tiene una descripción de esta foto
step-not-described-photo = La búsqueda de fotos aún no tiene una descripción de la foto { $id }
step-described = Se ha leído la descripción de la búsqueda de fotos
step-looked-up = Se ha consultado “{ $query }” en la ayuda de Lightroom
step-looked-up-nothing = Se ha consultado “{ $query }” en la ayuda de Lightroom: sin coincidencias
step-compared = Se ha comparado la foto con su original, antes de la primera edición de Parvel
step-nothing-to-compare = Nada que comparar: no hay ninguna edición de Parvel aplicada
step-looked-closer = Se ha mirado de cerca { $view }
step-looked-closer-two = Se ha mirado de cerca { $first } y { $second }
step-looked-closer-separator = { " y " }
step-level = Líneas rectas medidas: { $lines }
step-level-none = Líneas rectas medidas: no se ha encontrado ninguna
step-level-separator = { "; " }
step-level-colour =
    { $colour ->
        [red] la línea roja
        [yellow] la línea amarilla
        [cyan] la línea cian
        [magenta] la línea magenta
        [lime] la línea lima
        [orange] la línea naranja
       *[white] la línea blanca
    }
step-level-is-level = { $colour } está nivelada
step-level-is-plumb = { $colour } está a plomo
step-level-falls = { $colour } baja hacia la derecha { $degrees }°
step-level-rises = { $colour } sube hacia la derecha { $degrees }°
step-level-leans-right = { $colour } se inclina a la derecha { $degrees }°
step-level-leans-left = { $colour } se inclina a la izquierda { $degrees }°

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)

caption-with-your-message = Con tu mensaje
caption-sent-with-search = Enviada con tu búsqueda
caption-after = Tras “{ $name }”
caption-after-an-apply = Tras una edición
caption-original = Antes de la primera edición de Parvel
caption-now = Ahora
caption-closer = “{ $label }” al { $zoom } %
caption-level = Las líneas rectas medidas, con una línea discontinua de nivel o de plomada junto a cada una
caption-after-undo = Tras deshacer
caption-after-revert = Tras revertir
caption-photo-now = La foto ahora

## The chat: notes (a full line of the chat, wraps)

note-undid =
    { $count ->
        [one] Se ha deshecho { $names }.
       *[other] Se han deshecho { $names }.
    }
note-undid-name = “{ $name }”
note-names-separator = { ", " }
note-reverted = Se han revertido todos los pasos de Parvel ({ $names }).
note-switched = Este chat ha pasado a { $photo }.
note-not-saving-disk-full = Tu disco está lleno, así que este chat no se está guardando. Puedes seguir editando; libera espacio para conservar tus próximos chats.
note-not-saving = Este chat no se puede guardar, así que no estará aquí la próxima vez. Puedes seguir editando.
note-undo-not-saved-disk-full = Tu disco está lleno, así que Parvel no puede guardar cómo deshacer esta edición y no la ha hecho. Libera espacio y vuelve a intentarlo.
note-undo-not-saved = Parvel no ha podido guardar cómo deshacer esta edición, así que no la ha hecho. Vuelve a intentarlo.
note-journal-damaged = El historial para deshacer de Parvel en esta foto estaba dañado y se ha restablecido. La Historia de Lightroom sigue teniendo todos los pasos.
note-hand-edit = Has cambiado la foto en Lightroom después de esta edición, así que su intensidad ya no se puede cambiar aquí.
note-render-stale = La previsualización de Lightroom de esta foto no está actualizada, así que Parvel la renderiza exactamente, lo que añade cada vez un paso “Exportar” a su Historia. Para solucionarlo, selecciona otra foto en Lightroom y luego vuelve a esta.
note-preview-blank = La previsualización de Lightroom de esta foto está en blanco, así que Parvel renderiza la foto por su cuenta, lo que añade cada vez un paso “Exportar” a su Historia. Para arreglar la previsualización de Lightroom, elige Biblioteca › Previsualizaciones › Generar previsualizaciones de tamaño estándar en el módulo Biblioteca.
note-low-disk-renders = Tu disco “{ $drive }” está casi lleno (quedan { $free } libres). Lightroom no puede crear previsualizaciones de tus fotos hasta que haya más espacio: libera espacio.
note-low-disk = Tu disco “{ $drive }” está casi lleno (quedan { $free } libres). Lightroom necesita espacio para crear previsualizaciones de tus fotos: libera espacio antes de editar.
disk-size-megabytes = { $size } MB
disk-size-gigabytes = { $size } GB
note-analysis-kept =
    Lightroom ha conservado sus datos de análisis de { $what ->
        [upright] Upright
        [lens-profile] el perfil de objetivo
       *[both] Upright y el perfil de objetivo
    } en la foto (no se pueden quitar desde fuera de Lightroom); el ajuste vuelve a estar desactivado y la imagen no ha cambiado, comprobado con un renderizado anterior.
note-ai-elsewhere = Al calcular esta máscara, Lightroom también ha actualizado otros resultados de IA en la foto: { $results }.
note-ai-elsewhere-separator = { "; " }
note-points-unmeasured =
    { $n ->
        [one] Tu punto marcado no se ha enviado: no se ha podido medir ({ $error }). Vuelve a colocarlo en la imagen más reciente.
       *[other] Tus { $n } puntos marcados no se han enviado: no se han podido medir ({ $error }). Vuelve a colocarlos en la imagen más reciente.
    }
note-points-image-too-old =
    { $n ->
        [one] Tu punto marcado no se ha enviado: la imagen en la que lo colocaste es demasiado antigua para comprobar que sigue señalando lo mismo. Vuelve a colocarlo en la imagen más reciente.
       *[other] Tus { $n } puntos marcados no se han enviado: la imagen en la que los colocaste es demasiado antigua para comprobar que siguen señalando lo mismo. Vuelve a colocarlos en la imagen más reciente.
    }
note-points-framing-changed =
    { $n ->
        [one] Tu punto marcado no se ha enviado: el encuadre de la foto ha cambiado desde la imagen en la que lo colocaste (un recorte, una transformación o la orientación). Vuelve a colocarlo en la imagen más reciente.
       *[other] Tus { $n } puntos marcados no se han enviado: el encuadre de la foto ha cambiado desde la imagen en la que los colocaste (un recorte, una transformación o la orientación). Vuelve a colocarlos en la imagen más reciente.
    }

## The chat: how a turn ended without an answer (a full line of the chat, wraps)

ended-call-cap = Detenido aquí: un mensaje solo puede dar un número limitado de pasos. Envía otro para continuar.
ended-cancelled = Detenido.
ended-refused = Parvel no puede ayudarte con eso: { $explanation }
ended-refused-plain = Parvel no puede ayudarte con eso.
ended-truncated = La respuesta se cortó antes de terminar. Vuelve a intentarlo o pide menos cosas a la vez.
ended-server-failed = Detenido: algo ha fallado.
ended-failed = Detenido: { $why }
ended-out-of-credits = Detenido: te has quedado sin créditos.
ended-out-of-credits-buy = Detenido: te has quedado sin créditos. Compra créditos en { $url }
ended-paused-limit-buy = Detenido: la recarga automática ha alcanzado el límite de este mes. Compra créditos en { $url }
ended-card-declined-buy = Detenido: tu tarjeta ha sido rechazada, así que no se han añadido créditos. Compra créditos en { $url }
ended-reload-pending = Detenido: los créditos están en camino; vuelve a intentarlo en un momento.
ended-out-of-credits-plan = Detenido: te has quedado sin créditos. Elige un plan o mejóralo en { $url }

### Errors, the account, credits and billing.

## Errors: a red row in the chat (with Try again where it helps), or the line under the header when Lightroom cannot be reached. Whole sentences; the row wraps

error-ai-update-pending = Lightroom no tiene una previsualización utilizable de esta foto, y un renderizado exacto haría que primero pidiera actualizar las ediciones con IA de la foto. Actualízalas con las flechas giratorias al final de la barra de herramientas de Revelar, o selecciona otra foto en Lightroom y luego vuelve a esta, y vuelve a intentarlo.
error-unreachable = No se puede conectar con Parvel en este momento. Comprueba tu conexión a internet y vuelve a intentarlo.
error-server-slow = Parvel no ha respondido a tiempo. Comprueba tu conexión a internet y vuelve a intentarlo.
error-call-in-progress = Parvel aún está terminando tu última solicitud. Vuelve a intentarlo dentro de un minuto.
error-unsupported-client = Esta versión de Parvel necesita una actualización.
error-out-of-credits = Te has quedado sin créditos. Elige un plan o mejóralo en @WEB_DOMAIN@ y vuelve a intentarlo.
error-not-signed-in = Este equipo no tiene la sesión iniciada. Inicia sesión y vuelve a intentarlo.
error-busy = Parvel está ocupado ahora mismo. Vuelve a intentarlo dentro de un minuto.
error-sign-in-unchecked = Parvel no ha podido comprobar tu inicio de sesión. Vuelve a intentarlo dentro de un minuto.
error-cannot-take = Parvel no ha podido atender esa solicitud. Empieza un chat nuevo o pide menos cosas a la vez.
error-server-failed = Algo ha fallado en el lado de Parvel. Vuelve a intentarlo en un momento.
error-crashed = Algo ha fallado en Parvel. Vuelve a intentarlo o empieza un chat nuevo.
error-disk-full = Tu disco está lleno. Libera espacio y vuelve a intentarlo.
error-low-disk = Tu disco “{ $drive }” está casi lleno (quedan { $free } libres). Lightroom no puede crear previsualizaciones de tus fotos hasta que haya más espacio: libera espacio y vuelve a intentarlo.
error-window-behind = Esta versión de Parvel es más antigua que su módulo externo en Lightroom y necesita una actualización.
error-restart-lightroom = Reinicia Lightroom para terminar de actualizar Parvel.
error-no-bridge = Lightroom Classic no se está ejecutando, o el módulo externo de Parvel no está activado.
error-not-answering = El módulo externo de Parvel en Lightroom no responde. Si Lightroom está ocupado, espera un momento; si no, vuelve a cargar el módulo externo (Archivo › Administrador de módulos externos).
error-no-target-photo = No hay ninguna foto seleccionada en Lightroom. Selecciona una y vuelve a intentarlo.
error-could-not-read = No se ha podido leer la foto. Asegúrate de que Lightroom Classic se está ejecutando, de que hay una foto seleccionada y de que estás en el módulo Revelar.
error-original-missing = Lightroom no encuentra el archivo original de esta foto, así que Parvel no puede verla ni editarla. Si está en una unidad que no está conectada, conéctala; o genera una previsualización inteligente (Biblioteca › Previsualizaciones › Generar previsualizaciones inteligentes) para editarla sin el original.
error-lightroom = Lightroom no ha podido hacer lo que se le pedía: { $detail }
error-other = Algo ha fallado: { $detail }
error-stale-image = La imagen de esta foto en Lightroom no está actualizada y Parvel no ha podido renderizarla exactamente. Selecciona otra foto en Lightroom, luego vuelve a esta y vuelve a intentarlo.
error-stale-image-ai = La imagen de esta foto en Lightroom no está actualizada, y renderizarla exactamente haría que Lightroom pidiera primero actualizar las ediciones con IA de la foto. Selecciona otra foto en Lightroom, luego vuelve a esta y vuelve a intentarlo. Actualizar las ediciones con IA (las flechas giratorias al final de la barra de herramientas de Revelar) también permite a Parvel renderizarla exactamente.
error-other-photo = Lightroom tiene otro catálogo abierto, así que la foto de este chat no está ahí. Selecciona una foto para continuar.
error-updating-itself = Parvel se está actualizando y se volverá a abrir en un momento.
error-needs-update = Esta versión de Parvel necesita una actualización. Descargar abre @WEB_DOMAIN@, donde puedes conseguir la última versión.
error-signed-out-by-server = El servidor de Parvel ha cerrado la sesión de este equipo.
error-snapshot-failed = No se ha podido obtener una imagen de la foto para marcar puntos. { $error }
error-strength-failed = No se ha podido cambiar la intensidad: { $error }
error-undo-failed = No se ha podido deshacer: { $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)

state-waiting = Esperando a Parvel… { $seconds } s
state-opening = Abriendo la foto…
state-restoring = Restaurando la foto…
state-rendering = Obteniendo la foto de Lightroom…
state-stopping = Deteniendo…
state-starting = Empezando…
state-thinking = Pensando…
state-writing = Escribiendo…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own

state-server-tag-dev-host = Dev · { $host }
state-server-tag-dev = Dev
state-server-tag-dev-tip = Versión de desarrollo: ajustes en “{ $folder }”, servidor { $server }
state-server-tag-other-tip = Servidor { $server }, no el propio de esta versión ({ $default })

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)

credits-footer-dollars = { $dollars } en esta ventana
credits-footer-spent = { $spent } créditos en esta ventana
credits-footer-used = { $spent } créditos usados
credits-footer-spent-left = { $spent } créditos en esta ventana · quedan { $left }
credits-footer-left = Quedan { $left } créditos
credits-footer-balance = { $left } créditos

## The footer credits’ tooltip

credits-tip-auto-reload = Recarga automática: { $auto_reload }.
credits-tip-plan-until = Plan { $plan }. Los créditos de este mes duran hasta el { $day }.
credits-tip-plan = Plan { $plan }.
credits-tip-no-plan-until = Aún no tienes un plan: elige uno en { $site }. Los créditos de este mes duran hasta el { $day }.
credits-tip-no-plan = Aún no tienes un plan: elige uno en { $site }.

## Settings › Account: the account’s facts, label and value (labels about 14 characters)

account-row-signed-in = Sesión iniciada
account-row-email = Correo
account-row-device = Dispositivo
account-row-plan = Suscripción
account-row-credits = Créditos
account-row-auto-reload = Recarga autom.
account-row-month-ends = Fin del mes
account-row-version = Versión
account-shared-token = con un token compartido (sin cuenta)
account-plan-none = Ninguno todavía
account-credits-left = quedan { $credits }

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)

account-signed-in-just-now = ahora mismo
account-signed-in-minutes =
    { $n ->
        [one] hace { $n } minuto
       *[other] hace { $n } minutos
    }
account-signed-in-hours =
    { $n ->
        [one] hace { $n } hora
       *[other] hace { $n } horas
    }
account-signed-in-days =
    { $n ->
        [one] hace { $n } día
       *[other] hace { $n } días
    }
account-signed-in-on = el { $day }

## Notes about signing in and out, above the message box until dismissed

account-signed-in = Sesión iniciada.
account-signed-in-as = Sesión iniciada como { $email }.
account-signed-in-warning = Sesión iniciada. { $warning }
account-signed-in-as-warning = Sesión iniciada como { $email }. { $warning }
account-not-saved = No se ha podido guardar el inicio de sesión ({ $error }); durará hasta que se cierre Parvel.
account-nowhere-to-save = No se ha podido guardar el inicio de sesión (Parvel no tiene aquí una carpeta de ajustes); durará hasta que se cierre Parvel.
account-server-refuses = El servidor de Parvel ({ $server }) no acepta el inicio de sesión de { $web }.
account-not-removed = No se ha podido quitar el inicio de sesión de { $error }.
account-sign-in-unreachable = No se ha podido conectar con @WEB_DOMAIN@ ({ $why }).
account-sign-in-expired = El código de inicio de sesión caducó antes de aprobarse. Vuelve a iniciar sesión para obtener un código nuevo.
account-sign-in-denied = El inicio de sesión no se ha aprobado.
account-sign-in-invalid = El código de inicio de sesión no se ha aceptado. Vuelve a iniciar sesión para obtener un código nuevo.
account-sign-in-too-many =
    Se han pedido demasiados códigos de inicio de sesión desde esta dirección; vuelve a intentarlo dentro de { $minutes ->
        [one] { $minutes } minuto
       *[other] { $minutes } minutos
    }.
account-sign-in-too-many-later = Se han pedido demasiados códigos de inicio de sesión desde esta dirección; vuelve a intentarlo más tarde.
account-sign-in-failed = El inicio de sesión ha fallado: { $why }.
account-sign-in-cancelled = Se ha cancelado el inicio de sesión.
account-site-unreachable = no se ha podido conectar con el sitio web
account-not-revoked = El inicio de sesión no se ha revocado en @WEB_DOMAIN@ ({ $why }): seguirá funcionando hasta que cierres la sesión de este equipo en { $page }.
account-signed-out-problems = Sesión cerrada aquí. { $problems }

## Money and credit packs (credits bought in packs, with auto-reload)

billing-money-cents = { $dollars }
billing-auto-reload-on = Activada: { $reload } por debajo de { $threshold } créditos, { $reloaded } de { $limit } este mes
billing-auto-reload-paused = En pausa al alcanzar el límite de { $limit } de este mes
billing-auto-reload-declined = Tarjeta rechazada
billing-auto-reload-off = Desactivada

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words

billing-out-of-credits = Te has quedado sin créditos.
billing-limit-reached-amount = La recarga automática ha alcanzado el límite de { $limit } de este mes.
billing-limit-reached = La recarga automática ha alcanzado el límite de este mes.
billing-card-declined = Tu tarjeta ha sido rechazada, así que no se han añadido créditos.
billing-reload-pending = Los créditos están en camino; vuelve a intentarlo en un momento.
billing-buy-then-try = { $sentence } Comprar créditos abre { $site }; después, vuelve a intentarlo.
billing-buy = { $sentence } Comprar créditos abre { $site }.
billing-plans-chat =
    { $plan ->
        [none] Te has quedado sin créditos. Obtener créditos abre { $site }, donde puedes elegir un plan. Después, vuelve a intentarlo.
        [plan] Has usado los créditos de este mes. Obtener créditos abre { $site }, donde puedes mejorar tu plan para tener más ya. Después, vuelve a intentarlo.
       *[unknown] Te has quedado sin créditos. Obtener créditos abre { $site }, donde puedes elegir un plan o mejorarlo. Después, vuelve a intentarlo.
    }
billing-plans-note =
    { $plan ->
        [none] Te has quedado sin créditos. Obtener créditos abre { $site }, donde puedes elegir un plan.
        [plan] Has usado los créditos de este mes. Obtener créditos abre { $site }, donde puedes mejorar tu plan para tener más ya.
       *[unknown] Te has quedado sin créditos. Obtener créditos abre { $site }, donde puedes elegir un plan o mejorarlo.
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)

billing-row-price = Precio
billing-row-catalog = Este catálogo
billing-row-credits = Tus créditos
billing-per-thousand =
    { $credits ->
        [one] Aproximadamente { $credits } crédito
       *[other] Unos { $credits } créditos
    } por cada { $photos } fotos (unos { $price }).
billing-catalog-not-counted = Sin contar: Lightroom Classic no está abierto.
billing-catalog-counting = Contando las fotos…
billing-catalog-none = Aún no hay fotos.
billing-catalog-all-free =
    { $photos ->
        [one] { $photos } foto, dentro del índice gratuito.
       *[other] { $photos } fotos, todas dentro del índice gratuito.
    }
billing-catalog-photos =
    { $photos ->
        [one] { $photos } foto.
       *[other] { $photos } fotos.
    }
billing-catalog-beyond =
    { $photos ->
        [one] { $photos } foto, { $paid } fuera del índice gratuito: { $credits ->
            [one] aproximadamente { $credits } crédito
           *[other] unos { $credits } créditos
        } (unos { $price }).
       *[other] { $photos } fotos, { $paid } fuera del índice gratuito: { $credits ->
            [one] aproximadamente { $credits } crédito
           *[other] unos { $credits } créditos
        } (unos { $price }).
    }
billing-catalog-cost =
    { $photos ->
        [one] { $photos } foto: { $credits ->
            [one] aproximadamente { $credits } crédito
           *[other] unos { $credits } créditos
        } (unos { $price }).
       *[other] { $photos } fotos: { $credits ->
            [one] aproximadamente { $credits } crédito
           *[other] unos { $credits } créditos
        } (unos { $price }).
    }
billing-credits-enough =
    { $have ->
        [one] { $have } crédito, suficiente
        [many] { $have } de créditos, suficientes
       *[other] { $have } créditos, suficientes
    } para este catálogo.
billing-credits-reloads =
    { $reloads ->
        [one] { $have ->
            [one] { $have } crédito
            [many] { $have } de créditos
           *[other] { $have } créditos
        }. Con la recarga automática, aproximadamente { $reloads } recarga de { $reload }.
       *[other] { $have ->
            [one] { $have } crédito
            [many] { $have } de créditos
           *[other] { $have } créditos
        }. Con la recarga automática, aproximadamente { $reloads } recargas de { $reload }.
    }
billing-credits-pauses-limit =
    { $needed ->
        [one] { $have ->
            [one] { $have } crédito
            [many] { $have } de créditos
           *[other] { $have } créditos
        }. Este catálogo necesita aproximadamente { $needed } recarga; el límite es de { $limit } al mes, así que la indexación se pausará hacia las { $photos } fotos hasta que reanudes la recarga automática.
       *[other] { $have ->
            [one] { $have } crédito
            [many] { $have } de créditos
           *[other] { $have } créditos
        }. Este catálogo necesita aproximadamente { $needed } recargas; el límite es de { $limit } al mes, así que la indexación se pausará hacia las { $photos } fotos hasta que reanudes la recarga automática.
    }
billing-credits-pauses-left =
    { $needed ->
        [one] { $have ->
            [one] { $have } crédito
            [many] { $have } de créditos
           *[other] { $have } créditos
        }. Este catálogo necesita aproximadamente { $needed } recarga; este mes quedan { $left } más, así que la indexación se pausará hacia las { $photos } fotos hasta que reanudes la recarga automática.
       *[other] { $have ->
            [one] { $have } crédito
            [many] { $have } de créditos
           *[other] { $have } créditos
        }. Este catálogo necesita aproximadamente { $needed } recargas; este mes quedan { $left } más, así que la indexación se pausará hacia las { $photos } fotos hasta que reanudes la recarga automática.
    }
billing-credits-keeps =
    { $have ->
        [one] { $have } crédito
        [many] { $have } de créditos
       *[other] { $have } créditos
    }. La indexación reserva { $keep ->
        [one] { $keep } crédito
        [many] { $keep } de créditos
       *[other] { $keep } créditos
    } para editar, así que continuará cuando compres más.
billing-credits-covers =
    { $have ->
        [one] { $have } crédito, suficiente
        [many] { $have } de créditos, suficientes
       *[other] { $have } créditos, suficientes
    } para unas { $photos } fotos. Después la indexación se pausa, reservando { $keep ->
        [one] { $keep } crédito
        [many] { $keep } de créditos
       *[other] { $keep } créditos
    } para editar, hasta que compres más.
billing-start-indexing = Empezar a indexar
billing-start-indexing-price = Empezar a indexar, unos { $price }

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)

search-time-under-minute = menos de un minuto
search-time-minutes =
    { $n ->
        [one] alrededor de { $n } minuto
       *[other] alrededor de { $n } minutos
    }
search-time-hours =
    { $n ->
        [one] alrededor de { $n } hora
       *[other] alrededor de { $n } horas
    }
search-time-days =
    { $n ->
        [one] alrededor de { $n } día
       *[other] alrededor de { $n } días
    }

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)

search-sentence-off = La búsqueda de fotos está desactivada.
search-sentence-not-signed-in = La indexación espera a que este equipo inicie sesión.
search-sentence-no-catalog = Esperando a Lightroom Classic.
search-sentence-updating = Actualizando el índice tras una actualización de Parvel. Tarda más o menos un minuto, solo una vez.
search-sentence-crashed = La indexación se ha detenido por un error interno. Se reanudará dentro de un minuto.
search-sentence-crashed-stopped = La indexación se ha detenido por un error interno. Se reanudará la próxima vez que se abra Parvel.
search-sentence-scanning = Leyendo tu catálogo. Después empezará la indexación.
search-sentence-indexing = Indexando en segundo plano.
search-sentence-up-to-date = Al día.
search-sentence-needs-plan = En pausa: la búsqueda de fotos viene con un plan.
search-sentence-needs-purchase = En pausa: la búsqueda de fotos se activa cuando hayas comprado créditos.
search-sentence-paused-battery = En pausa mientras se usa la batería.
search-sentence-paused-agent-turn = En pausa mientras Parvel trabaja.
search-sentence-paused-point-picker = En pausa mientras marcas puntos.
search-sentence-paused-lightroom-busy = En pausa mientras Lightroom está ocupado con su propio trabajo; vuelve a comprobarlo cada pocos minutos.
search-sentence-paused-lightroom-closed = En pausa hasta que Lightroom Classic esté abierto.
search-sentence-paused-by-you = Pausada por ti.
search-sentence-paused-server = En pausa un momento: Parvel está ocupado.
search-sentence-paused-low-disk = En pausa mientras el disco está casi lleno.
search-sentence-paused-lightroom-memory = En pausa mientras Lightroom usa mucha memoria (al reiniciarlo, la libera).
search-sentence-paused-window-closed = En pausa mientras esta ventana está cerrada.
search-sentence-free-index-used = Tu índice gratuito está agotado.
search-sentence-free-index-other-catalog = Tu índice gratuito se está usando para otro catálogo.
search-sentence-no-credits = En pausa: te has quedado sin créditos.
search-sentence-disk-full = Detenida: tu disco está lleno. Libera espacio; la indexación continuará sola.
search-sentence-rebuilding = El índice de fotos estaba dañado y se está reconstruyendo a partir de la copia de Parvel.
search-sentence-credits-kept =
    { $n ->
        [one] En pausa: la indexación reserva { $n } crédito para editar.
       *[other] En pausa: la indexación reserva { $n } créditos para editar.
    }

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)

search-waiting =
    { $n ->
        [one] { $n } foto no está indexada; indexarla cuesta aproximadamente { $credits ->
            [one] { $credits } crédito
           *[other] { $credits } créditos
        }.
       *[other] { $n } fotos no están indexadas; indexarlas cuesta aproximadamente { $credits ->
            [one] { $credits } crédito
           *[other] { $credits } créditos
        }.
    }

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)

search-free-not-started-limit =
    { $n ->
        [one] Sin empezar (hasta { $n } foto)
       *[other] Sin empezar (hasta { $n } fotos)
    }
search-free-not-started = Sin empezar
search-free-used-of =
    { $n ->
        [one] { $used } de { $n } foto usada
       *[other] { $used } de { $n } fotos usadas
    }
search-free-this-catalog = En uso para este catálogo
search-free-used = Agotado
search-free-other-catalog = En uso para otro catálogo
search-free-none = Ninguno en esta cuenta

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)

search-footer-crashed = Búsqueda de fotos detenida por un error
search-footer-crashed-short = Búsqueda detenida
search-footer-sign-in = Búsqueda de fotos: inicia sesión
search-footer-sign-in-short = Inicia sesión
search-footer-restart = Búsqueda de fotos: reinicia Lightroom
search-footer-restart-short = Reinicia Lightroom
search-footer-waiting-lightroom = Búsqueda de fotos: esperando a Lightroom
search-footer-waiting-lightroom-short = Esperando a Lightroom
search-footer-updating = Búsqueda de fotos: actualizando el índice…
search-footer-updating-short = Actualizando índice…
search-footer-scanning = Leyendo el catálogo: { $seen } de { $total }
search-footer-scanning-percent = Leyendo el catálogo: { $percent }
search-footer-scanning-short = Leyendo: { $percent }
search-footer-scanning-shortest = { $percent }
search-footer-indexing = Indexando fotos: { $indexed } de { $total }
search-footer-indexing-short = Indexando: { $indexed } de { $total }
search-footer-indexing-percent = Indexando: { $percent }
search-footer-indexing-shortest = { $percent }
search-footer-waiting =
    { $n ->
        [one] Esperando { $n } descripción
       *[other] Esperando { $n } descripciones
    }
search-footer-waiting-short = En espera: { $n }
search-footer-failed =
    { $n ->
        [one] { $n } foto no se ha podido indexar
       *[other] { $n } fotos no se han podido indexar
    }
search-footer-failed-short = { $n } sin indexar
search-footer-paused = Indexación en pausa: { $reason }
search-footer-paused-short = En pausa: { $reason }
search-footer-paused-shortest = En pausa
search-footer-free-used =
    { $n ->
        [one] Índice gratuito agotado: { $n } foto en espera
       *[other] Índice gratuito agotado: { $n } fotos en espera
    }
search-footer-free-used-short = Índice agotado
search-footer-free-other-catalog = Índice gratuito en uso para otro catálogo
search-footer-free-other-catalog-short = Índice en uso
search-footer-credits-low = Indexación en pausa: pocos créditos
search-footer-credits-low-short = Pocos créditos
search-footer-out-of-credits = Indexación en pausa: sin créditos
search-footer-out-of-credits-short = Sin créditos
search-footer-disk-full = Indexación detenida: el disco está lleno
search-footer-disk-full-short = Disco lleno
search-footer-rebuilding = Reconstruyendo el índice de fotos
search-footer-rebuilding-short = Reconstruyendo

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)

search-pause-short-battery = con batería
search-pause-short-agent-turn = Parvel está trabajando
search-pause-short-point-picker = marcando puntos
search-pause-short-lightroom-busy = Lightroom está ocupado
search-pause-short-lightroom-closed = Lightroom está cerrado
search-pause-short-by-you = por ti
search-pause-short-server = Parvel está ocupado
search-pause-short-low-disk = disco casi lleno
search-pause-short-lightroom-memory = reinicia Lightroom
search-pause-short-window-closed = ventana cerrada
search-pause-short-needs-plan = requiere un plan
search-pause-short-needs-purchase = compra créditos

## Photo search: the footer line’s tooltip

search-footer-tip = Búsqueda de fotos: qué está haciendo la indexación, y sus ajustes
search-footer-tip-words = Búsqueda de fotos: { $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)

search-list-off = Desactivada
search-list-on = Activada
search-list-crashed = Detenida por un error
search-list-needs-credits = Necesita créditos
search-list-needs-plan = Necesita un plan
search-list-paused = En pausa
search-list-waits-sign-in = Espera inicio de sesión
search-list-restart = Reinicia Lightroom
search-list-waits-lightroom = Espera a Lightroom
search-list-updating = Actualizando el índice
search-list-reading = Leyendo el catálogo
search-list-up-to-date = Al día
search-list-indexed = { $percent } indexado
search-list-up-to-date-failed = Al día, { $n } con error
search-list-paused-battery = En pausa con batería
search-list-paused-low-disk = Pausa: disco casi lleno
search-list-free-used = Índice gratuito agotado
search-list-free-in-use = Índice gratuito en uso
search-list-credits-low = Pocos créditos
search-list-out-of-credits = Sin créditos
search-list-disk-full = Disco lleno
search-list-rebuilding = Reconstruyendo el índice

## Settings › Photo search while off: the enable page

search-enable-sentence = Pide en el chat cualquier foto de tu catálogo por lo que aparece en ella, como “fotos de gatos grises”. Para ello, Parvel primero indexa el catálogo.
search-enable-sent = Qué se envía
search-enable-sent-words = Una pequeña previsualización de cada foto de este catálogo.
search-enable-goes = Adónde va
search-enable-goes-words = Al servidor de Parvel y luego al proveedor de IA, que la elimina en cuanto la ha descrito.
search-enable-kept = Qué se conserva
search-enable-kept-words = Las descripciones, en nuestro servidor mientras tengas una cuenta (allí cada previsualización se elimina en cuanto se ha descrito); el índice, en este equipo.
search-enable-included = Incluido
search-enable-included-words = Indexación de hasta 100 000 fotos, una vez por cuenta.
search-enable-runs = Cuándo funciona
search-enable-runs-words = En segundo plano, mientras Lightroom Classic y esta ventana estén abiertos.
search-needs-plan-line = La búsqueda de fotos viene con un plan.
search-needs-purchase-line = La búsqueda de fotos se activa cuando hayas comprado créditos.
search-turn-on = Activar
search-turn-on-tip = Activa la búsqueda de fotos y empieza a indexar este catálogo
search-start-indexing = Empezar a indexar
search-start-indexing-waits-tip = Espera a que se cuenten las fotos de este catálogo en Lightroom Classic
search-start-indexing-tip = Activa la búsqueda de fotos y empieza a indexar este catálogo; las fotos que no cubre el índice gratuito usan tus créditos
search-subscribe = Suscribirse
search-subscribe-tip = Abre los planes en @WEB_DOMAIN@: la búsqueda de fotos viene con todos los planes, Basic y Pro
search-buy-credits = Comprar créditos
search-buy-credits-tip = Abre tu cuenta en @WEB_DOMAIN@, donde puedes comprar créditos

## Settings › Photo search while on

search-switch = Búsqueda de fotos
search-switch-caption = Pide en el chat cualquier foto por lo que aparece en ella.
search-switch-tip = Desactivarla detiene la indexación y la búsqueda; el índice se conserva para cuando vuelvas a activarla
search-this-catalog = Este catálogo
search-rendering-previews = Renderizando previsualizaciones: Lightroom está creando previsualizaciones de las fotos que no tienen (la parte lenta).
search-runs-while = La indexación funciona mientras esta ventana y Lightroom Classic están abiertos; la ventana puede estar contraída.
search-resume = Reanudar
search-resume-tip = Reanudar la indexación
search-pause = Pausar
search-pause-tip = Pausar la indexación
search-row-catalog = Catálogo
search-row-to-send = Por enviar
search-row-being-described = Describiéndose
search-row-time-left = Tiempo restante
search-catalog-photos =
    { $n ->
        [one] { $n } foto
       *[other] { $n } fotos
    }
search-catalog-photos-videos =
    { $n ->
        [one] { $n } foto ({ $videos ->
            [one] { $videos } vídeo omitido
           *[other] { $videos } vídeos omitidos
        })
       *[other] { $n } fotos ({ $videos ->
            [one] { $videos } vídeo omitido
           *[other] { $videos } vídeos omitidos
        })
    }
search-progress-reading = Leyendo el catálogo: { $seen } de { $total }
search-progress-indexed =
    { $total ->
        [one] { $indexed } de { $total } foto indexada
       *[other] { $indexed } de { $total } fotos indexadas
    }
search-failed =
    { $n ->
        [one] { $n } foto no se ha podido indexar
       *[other] { $n } fotos no se han podido indexar
    }
search-failed-caption =
    { $n ->
        [one] Lightroom no ha dado ninguna previsualización, o Parvel no ha podido describirla. Se volverá a intentar dentro de una semana.
       *[other] Lightroom no ha dado ninguna previsualización, o Parvel no ha podido describirlas. Se volverá a intentar con ellas dentro de una semana.
    }
search-retry = Reintentar
search-retry-tip = Vuelve a crear y enviar sus previsualizaciones ahora
search-indexing = Indexación
search-speed = Velocidad
search-speed-gentle = Suave
search-speed-normal = Media
search-speed-fast = Rápida
search-speed-gentle-caption = Indexa despacio y deja a Lightroom y a este equipo casi todo su tiempo.
search-speed-normal-caption = Indexa a un ritmo constante mientras trabajas.
search-speed-fast-caption = Indexa tan rápido como Lightroom crea previsualizaciones; mientras tanto, Lightroom puede ir más lento.
search-pause-on-battery = Pausar con batería
search-pause-on-battery-caption = La indexación espera mientras este equipo funciona con batería.
search-lapsed = La búsqueda de fotos ahora requiere un plan. Las fotos indexadas hasta ahora se conservan en este equipo; la indexación y la búsqueda continuarán cuando te suscribas.
search-lapsed-packs = La búsqueda de fotos ahora requiere créditos. Las fotos indexadas hasta ahora se conservan en este equipo; la indexación y la búsqueda continuarán cuando compres créditos.

## Settings › Photo search: indexing with credits

search-credits = Indexación con créditos
search-get-credits = Obtener créditos
search-get-credits-tip = Abre tu cuenta en @WEB_DOMAIN@, donde puedes elegir un plan o mejorarlo
search-credits-caption-packs =
    Las fotos que no cubre el índice gratuito se indexan con tus créditos, aproximadamente { $credits ->
        [one] { $credits } crédito
       *[other] { $credits } créditos
    } por cada { $thousand } fotos (unos { $price }). La indexación reserva { $kept ->
        [one] { $kept } crédito
       *[other] { $kept } créditos
    } para editar.
search-keep-indexing-priced = Seguir indexando con créditos, unos { $price }
search-keep-indexing-priced-tip = Indexa con tus créditos las fotos que no cubre el índice gratuito
search-stop-indexing-credits = Dejar de indexar con créditos
search-stop-indexing-credits-tip = Las fotos que no cubre el índice gratuito esperarán hasta que vuelvas a indexar con créditos
search-keep-indexing = Seguir indexando con créditos
search-keep-indexing-caption =
    Las fotos que no cubre el índice gratuito se indexan con tus créditos, aproximadamente { $credits ->
        [one] { $credits } crédito
       *[other] { $credits } créditos
    } por cada { $thousand } fotos.
search-cents = { $dollars }

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer

settings-back = Atrás
settings-back-tip = Volver a todos los ajustes (Esc)
settings-close = Cerrar
settings-close-tip-esc = Cerrar los ajustes (Esc)
settings-close-tip = Cerrar los ajustes
settings-page-list = Ajustes
settings-page-general = Ajustes generales
settings-page-window = Ventana
settings-page-search = Búsqueda de fotos
settings-page-account = Cuenta
settings-footer-version = Parvel { $version }
settings-footer-quit = Salir de Parvel
settings-footer-quit-tip = Archivo › Extras de módulos externos › { $item } en Lightroom lo vuelve a abrir

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)

settings-list-general-with-lightroom = Se abre con Lightroom Classic
settings-list-general-by-hand = Desde Extras de módulos externos
settings-list-window-overlay =
    { $side ->
        [left] Sobre los paneles, izquierda
       *[right] Sobre los paneles, derecha
    }
settings-list-window-sidecar =
    { $side ->
        [left] Junto a Lightroom, izquierda
       *[right] Junto a Lightroom, derecha
    }
settings-list-window-free = Ventana libre
settings-list-account-credits = Quedan { $credits } créditos
settings-list-account-signed-in = Sesión iniciada
settings-list-account-signing-in = Iniciando sesión…
settings-list-account-checking = Comprobando…
settings-list-account-unreachable = Sin conexión con Parvel
settings-list-account-open = No requiere iniciar sesión
settings-list-account-signed-out = Sin sesión iniciada

## Settings › General

settings-general-starting = Inicio
settings-general-open-with-lightroom = Abrir con Lightroom Classic
settings-general-open-with-lightroom-caption = Espera como pestaña en el borde de Lightroom hasta que hagas clic en ella.
settings-general-open-with-lightroom-tip = Activado: el módulo externo abre Parvel como pestaña en el borde de Lightroom la próxima vez que se inicie Lightroom. Desactivado: solo lo abre Archivo › Extras de módulos externos › { $item } en Lightroom.
settings-general-open-with-lightroom-tip-dev = Activado: el módulo externo de desarrollo abre la app de desarrollo como pestaña en el borde de Lightroom la próxima vez que se inicie Lightroom. Desactivado: solo la abre Archivo › Extras de módulos externos › { $item } en Lightroom.
settings-general-updates = Actualizaciones
settings-general-privacy = Privacidad
settings-general-send-reports = Enviar informes de errores
settings-general-send-reports-caption = Solo lo que ha fallado y la versión, nunca tus fotos ni tus chats.

## Settings › General › Updates: the two switches and the line under each

updater-check = Buscar nuevas versiones
updater-install = Instalar actualizaciones automáticamente
updater-switch-failed = No se ha podido guardar. Vuelve a intentarlo.
updater-install-development = Solo en la versión instalada de Parvel.
updater-env-off = Desactivado aquí por ZIV_TANDEL_UPDATE_CHECK.
updater-install-no-updater = Esta copia no tiene actualizador: las nuevas versiones se ofrecen aquí para descargarlas.
updater-install-check-off = Requiere “Buscar nuevas versiones”.
updater-install-offered = Las nuevas versiones se ofrecen aquí para descargarlas.
updater-install-fallback = Se ofrecen aquí para descargar hasta que el actualizador vuelva a funcionar.
updater-install-os-too-old = La versión más reciente necesita un sistema más nuevo que el de este equipo.
updater-install-silent = Las nuevas versiones se instalan solas mientras la ventana está cerrada.
updater-check-development-on = Activado para esta versión de desarrollo (ZIV_TANDEL_UPDATE_CHECK=on).
updater-check-development = Es una versión de desarrollo: no se actualiza sola.
updater-check-env-on = Activado aquí por ZIV_TANDEL_UPDATE_CHECK.
updater-check-on = Parvel busca nuevas versiones en @WEB_DOMAIN@.
updater-check-off = Parvel no buscará nuevas versiones.

## Settings › Account

settings-account-signed-out = Sin sesión iniciada
settings-account-sign-in-to-start = Inicia sesión para empezar a editar.
settings-account-sign-in = Iniciar sesión
settings-account-sign-in-tip = Abre @WEB_DOMAIN@ en tu navegador con un código para aprobar
settings-account-sign-up = Registrarse
settings-account-sign-up-tip = Abre la página de registro de @WEB_DOMAIN@ en tu navegador
settings-account-both-open = Ambos abren @WEB_DOMAIN@ en tu navegador.
settings-account-signing-in = Iniciando sesión…
settings-account-check-code = Comprueba que tu navegador muestra { $code } y apruébalo allí.
settings-account-asking-code = Solicitando a @WEB_DOMAIN@ un código de inicio de sesión…
settings-account-cancel = Cancelar
settings-account-checking = Comprobando el inicio de sesión…
settings-account-unreachable = No se puede conectar con Parvel ahora mismo
settings-account-unreachable-retry = Se volverá a intentar en unos segundos…
settings-account-open = No hace falta iniciar sesión
settings-account-open-caption = Este servidor deja entrar a este equipo sin una cuenta.
settings-account-signed-in = Sesión iniciada
settings-account-device-since = { $device }, sesión iniciada { $when }
settings-account-since = Sesión iniciada { $when }
settings-account-credits = Créditos
settings-account-credits-left = Quedan { $credits } créditos
settings-account-buy-credits = Comprar créditos
settings-account-buy-credits-tip = Tu cuenta en @WEB_DOMAIN@: compra créditos, configura la recarga automática y consulta tu facturación
settings-account-get-credits = Obtener créditos
settings-account-get-credits-tip = Tu cuenta en @WEB_DOMAIN@, para elegir un plan o mejorarlo
settings-account-account = Cuenta
settings-account-account-tip = Tu cuenta en @WEB_DOMAIN@: plan, créditos y facturación
settings-account-devices = Dispositivos
settings-account-devices-tip = Los equipos con sesión iniciada en tu cuenta, en @WEB_DOMAIN@
settings-account-sign-out-caption = Cerrar sesión quita este equipo de tu cuenta.
settings-account-sign-out = Cerrar sesión

## Settings › Window: where the window sits

settings-window-where = Ubicación
settings-window-tile-sidecar = Al lado
settings-window-tile-overlay = Sobre paneles
settings-window-tile-free = Libre
settings-window-tile-sidecar-tip = Junto a la ventana de Lightroom, tan alta como sus paneles
settings-window-tile-overlay-tip = Dentro de la ventana de Lightroom, sobre la columna de paneles de ese lado
settings-window-tile-free-tip = Una ventana que colocas tú
settings-window-caption = { $meaning } { $then }
settings-window-means-sidecar =
    { $side ->
        [left] Junto a la ventana de Lightroom, a su izquierda, dejándole todo su espacio.
       *[right] Junto a la ventana de Lightroom, a su derecha, dejándole todo su espacio.
    }
settings-window-means-overlay =
    { $side ->
        [left] Cubre la columna de paneles izquierda de Lightroom.
       *[right] Cubre la columna de paneles derecha de Lightroom.
    }
settings-window-means-free = Una ventana propia que puedes mover adonde quieras.
settings-window-other-side =
    { $side ->
        [left] Junto a la ventana de Lightroom, a su izquierda: no hay espacio a su derecha. Arrastra su borde exterior para cambiar el ancho.
       *[right] Junto a la ventana de Lightroom, a su derecha: no hay espacio a su izquierda. Arrastra su borde exterior para cambiar el ancho.
    }
settings-window-drag = Arrastra su borde exterior para cambiar el ancho.
settings-window-click-collapses = Haz clic en Lightroom y se contraerá en una pestaña.
settings-window-covers-for-now = Por ahora cubre los paneles de Lightroom: Lightroom está a pantalla completa o no hay espacio a su lado.
settings-window-over-full-screen = Sobre los paneles de Lightroom mientras Lightroom está a pantalla completa.
settings-window-close-becomes-tab = Ciérrala mientras Lightroom está abierto y se convertirá en una pestaña en el borde de Lightroom.
settings-window-free-for-now = Por ahora, una ventana libre.
settings-window-tab-needs-permission = Para convertirse en una pestaña en el borde de Lightroom necesita el permiso de Accesibilidad.
settings-window-needs-permission = Eso requiere el permiso de Accesibilidad; hasta entonces es una ventana libre.
settings-window-waiting = Lightroom Classic no está abierto: se acoplará cuando lo esté.
settings-window-hidden = Oculta mientras lo esté la ventana de Lightroom.
settings-window-side = Lado
settings-window-side-caption = En qué lado de la ventana de Lightroom se coloca y dónde espera su pestaña.
settings-window-side-left = Izquierda
settings-window-side-right = Derecha
settings-window-height = Altura
settings-window-height-free = Una ventana libre conserva el tamaño que le des.
settings-window-height-custom = Tus propios bordes superior e inferior.
settings-window-height-panels = Tan alta como la columna de paneles de Lightroom.
settings-window-height-custom-waits = Tus propios bordes superior e inferior, que se cambian mientras Parvel está junto a Lightroom Classic.
settings-window-height-panels-waits = Tan alta como la columna de paneles de Lightroom. La altura a medida se ajusta mientras Parvel está junto a Lightroom Classic.
settings-window-height-choice-panels = Paneles de Lightroom
settings-window-height-choice-panels-short = Paneles
settings-window-height-choice-panels-tip = Tan alta como la columna de paneles de Lightroom
settings-window-height-choice-custom = A medida
settings-window-calibrate = Calibrar…
settings-window-calibrate-tip = Ajusta los bordes superior e inferior arrastrando los de la ventana
settings-window-collapse = Contraer al hacer clic en Lightroom
settings-window-collapse-over = Esc o la pestaña la contraen en cualquier momento.
settings-window-collapse-free = Solo sobre los paneles. Una ventana libre se contrae con Esc o con su botón de cerrar.
settings-window-collapse-beside = Solo sobre los paneles. Aquí la contraen Esc o la pestaña.

## The dock’s banners above the message box

dock-open-item = Abrir Parvel
dock-open-item-dev = Abrir Parvel Dev
dock-permission = Para colocarse junto a Lightroom Classic, Parvel necesita el permiso de Accesibilidad: activa Parvel en Ajustes del Sistema › Privacidad y seguridad › Accesibilidad. Hasta entonces es una ventana libre.
dock-permission-open = Abrir Ajustes del Sistema
dock-permission-free = Usar una ventana libre
dock-permission-not-now = Ahora no
dock-permission-not-now-tip = Oculta Parvel por ahora. Archivo › Extras de módulos externos › { $item } en Lightroom lo vuelve a mostrar
dock-closed = Lightroom Classic se ha cerrado. Parvel se volverá a acoplar a su lado cuando se abra.
dock-closed-ok = Aceptar
dock-calibrating = Arrastra los bordes superior e inferior de esta ventana para alinearlos con los paneles de Lightroom.
dock-calibrating-done = Listo
dock-calibrating-reset = Restaurar
dock-calibrating-reset-tip = Vuelve a seguir los paneles de Lightroom

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)

tab-collapse = Contraer en una pestaña en el borde de Lightroom (Esc)
tab-show-working = Mostrar Parvel (trabajando…)
tab-show-unread = Mostrar Parvel (respuesta nueva)
tab-show = Mostrar Parvel
