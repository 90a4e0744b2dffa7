# Janela de chat do Parvel: as mensagens em português do Brasil.
#
# Estilo da casa para futuros tradutores:
#  - tratamento por “você” (seu, sua), tom claro e direto; imperativo para o
#    que a pessoa deve fazer (“Tente de novo”), terceira pessoa nas dicas dos
#    botões (“Abre…”);
#  - o nome do produto leva artigo masculino e nunca se traduz: “o Parvel”,
#    “do Parvel”, “ao Parvel”, “pelo Parvel”; o mesmo vale para “o Lightroom”;
#  - palavras fixas para a conta: “Entrar” (sign in) e “Sair” (sign out);
#    “conectado” para o estado de quem entrou, “acesso” para o substantivo
#    (código de acesso), “Criar conta” (sign up); para fechar o aplicativo,
#    “Encerrar”, nunca “Sair”;
#  - nomes de botões citados no texto vão entre aspas: “Entrar” abre…;
#  - tipografia: aspas “ ”, apóstrofo ’, reticências …, › entre níveis de
#    menu, · entre cifras de uma linha; espaço sem quebra (U+00A0) entre um
#    número e sua unidade (“2,0 s”, “5 MB”); porcentagem colada (“42%”);
#  - termos do Lightroom Classic em português do Brasil: Histórico, cópia
#    virtual, visualização, máscara, Céu, Assunto, Perfil, corte, coleção,
#    catálogo, módulo Revelação, módulo Biblioteca, Exportar, painéis,
#    Arquivo › Extras do plug-in, Gerenciador de plug-ins; termos do macOS:
#    Ajustes do Sistema, Privacidade e Segurança, Acessibilidade.
# Mesmas mensagens, na mesma ordem e sob os mesmos comentários de seção que o
# inglês; as variáveis e as chaves das seleções de palavras são as do inglês.
# Plurais: one (0 e 1) e other. O marcador do domínio do site (entre duas
# arrobas) fica como está.

## Settings › General › Language

settings-general-language = Idioma
settings-general-language-caption = A janela segue o idioma do Lightroom, a menos que você escolha outro.
settings-general-language-automatic = Automático — { $language }
settings-general-language-menu = Idioma da janela

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear

header-settings = Configurações
header-settings-tip-mac = Configurações (⌘,)
header-settings-tip-other = Configurações (Ctrl+,)
header-settings-tip-look = { $settings }: { $page } precisa de atenção
header-settings-tip-looks = { $settings }: { $first } e { $second } precisam de atenção
header-new-chat = Novo chat
header-new-chat-tip = Inicia um novo chat sobre a foto selecionada no Lightroom
header-revert = Reverter
header-revert-tip = Desfaz todos os passos do Parvel nesta foto
header-undo = Desfazer
header-undo-tip = Desfaz o último passo do Parvel
header-no-photo = Nenhuma foto
header-virtual-copy = cópia virtual
header-taken = tirada em { $date }
header-photo-id = foto { $id }
header-connected = Conectado ao Lightroom Classic
header-connected-short = Conectado
header-no-photo-selected = Conectado, nenhuma foto selecionada no Lightroom
header-no-photo-selected-short = Nenhuma foto selecionada
header-connecting = Conectando ao Lightroom Classic…
header-connecting-short = Conectando…
header-not-connected = Sem conexão com o Lightroom Classic
header-not-connected-short = Sem conexão

## Banners above the message box

chat-switch-pending = { $photo } abre quando esta resposta terminar.
chat-switch-pending-photo = Foto { $id }
chat-signed-out-why = { $why } “Entrar” abre @WEB_DOMAIN@ no seu navegador.
chat-signed-out = Este computador não está conectado a uma conta. “Entrar” abre @WEB_DOMAIN@ no seu navegador.
chat-sign-in = Entrar
chat-sign-up = Criar conta
chat-sign-up-tip = Abre a página de cadastro de @WEB_DOMAIN@ no seu navegador
chat-sign-in-asking = Pedindo um código de acesso…
chat-sign-in-open = Abra { $page } no seu navegador e digite este código:
chat-sign-in-opened = Seu navegador abriu { $site }. Confira se ele mostra este código e aprove:
chat-sign-in-waiting = Aguardando a aprovação…
chat-sign-in-open-again = Abrir a página de novo
chat-cancel = Cancelar
chat-unreachable = Não foi possível acessar o Parvel. Tentando de novo…
chat-ok = OK
chat-update-available = O Parvel { $version } está disponível.
chat-not-now = Agora não
chat-download = Baixar
chat-download-tip = Abre a página de download de @WEB_DOMAIN@ no seu navegador
chat-plugin-behind = O plug-in do Parvel no Lightroom é mais antigo que esta janela. Reinicie o Lightroom para concluir a atualização do Parvel.
chat-updating = Atualizando o Parvel…
chat-updating-reopens = O Parvel se reabre sozinho quando a nova versão estiver instalada.
chat-picking = Marcando pontos na janela do seletor.
chat-picking-count =
    { $n ->
        [one] Marcando pontos na janela do seletor: { $n } ponto até agora.
       *[other] Marcando pontos na janela do seletor: { $n } pontos até agora.
    }
chat-picking-show = Mostrar
chat-picking-show-tip = Traz a janela do seletor para a frente
chat-picking-cancel-tip = Fecha o seletor e deixa os pontos como estavam
chat-picking-done = Concluído
chat-picking-done-tip = Guarda estes pontos para a sua próxima mensagem

## Mark points, at the left under the message box

chat-points-mark = Marcar pontos
chat-points-waiting =
    { $n ->
        [one] { $n } ponto marcado vai com a sua próxima mensagem
       *[other] { $n } pontos marcados vão com a sua próxima mensagem
    }
chat-points-waiting-short =
    { $n ->
        [one] { $n } ponto marcado
       *[other] { $n } pontos marcados
    }
chat-points-remove = Remover os pontos marcados

## The empty chat: Parvel’s hello and things to try

chat-welcome-hello = Oi, eu sou o Parvel. Diga como você quer que esta foto fique, e eu faço as mudanças no Lightroom enquanto você acompanha.
chat-welcome-abilities = Posso ajustar luz e cor, cortar e endireitar, criar uma máscara do céu, do assunto ou dos olhos de alguém, deixar a foto em preto e branco ou testar outro perfil. Não sabe por onde começar? Pergunte o que eu mudaria. Cada mudança é um passo no Histórico do Lightroom, e “Desfazer” a desfaz.
chat-welcome-try = Experimente:
chat-suggestion-brighter = Deixe mais clara e um pouco mais quente
chat-suggestion-sky = Deixe o azul do céu mais intenso
chat-suggestion-subject = Destaque o assunto
chat-suggestion-straighten = Endireite e corte um pouco mais justo
chat-suggestion-black-and-white = Experimente em preto e branco
chat-suggestion-what-would-you-change = O que você mudaria nesta foto?
chat-welcome-tip = Dica: clique em uma imagem no chat para vê-la em tamanho grande e marque pontos nela para perguntar sobre a cor deles.

## The strength slider under Parvel’s latest edit

chat-strength = Intensidade
chat-strength-less = Menos
chat-strength-more = Mais
chat-strength-tip = Intensidade de “{ $edit }”: arraste a seu gosto, sem mensagem e sem créditos

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover

chat-feedback-good = Boa resposta
chat-feedback-bad = Resposta ruim
chat-feedback-thanks = Obrigado por nos contar
chat-feedback-text-hint = O que deu errado? (opcional)
chat-feedback-send = Enviar
chat-feedback-close = Fechar

## The message box

chat-hint-signed-out = Entre para conversar com o Parvel
chat-hint = Peça ao Parvel para editar esta foto ou pergunte sobre ela
chat-hint-waiting = Aguardando uma foto…
chat-send = Enviar
chat-stop = Parar

## Errors in the chat

chat-error-updating-itself = Esta versão do Parvel precisa de uma atualização. Ele está se atualizando e reabre em instantes.
chat-error-get-credits = Obter créditos
chat-error-buy-credits = Comprar créditos
chat-error-try-again = Tentar de novo

## Pictures in the chat

chat-thumb-tip = Clique para ver em tamanho grande
chat-image-missing = (imagem indisponível)
chat-crop-whole = A imagem inteira, com o corte atual contornado
chat-crop-proposal = Proposta de corte (não aplicada)

## Questions (a dialog over the chat)

chat-confirm-revert-title = Reverter todos os passos do Parvel?
chat-confirm-revert-body =
    { $steps ->
        [one] A foto volta a ficar como era antes do primeiro passo do Parvel ({ $steps } passo). O Histórico do Lightroom guarda um registro.
       *[other] A foto volta a ficar como era antes do primeiro passo do Parvel ({ $steps } passos). O Histórico do Lightroom guarda um registro.
    }
chat-confirm-revert = Reverter
chat-confirm-revert-anyway-title = Reverter mesmo assim?
chat-confirm-undo-anyway-title = Desfazer mesmo assim?
chat-confirm-changed-by-hand = A foto foi alterada manualmente depois do último passo do Parvel ({ $settings }). Continuar descarta essa alteração.
chat-confirm-revert-anyway = Reverter assim mesmo
chat-confirm-undo-anyway = Desfazer assim mesmo
chat-confirm-sign-out-title = Sair?
chat-confirm-sign-out-shared = Este computador está conectado com um token compartilhado. “Sair” o remove deste computador; “Entrar” o traz de volta.
chat-confirm-sign-out-body = Este computador está conectado. “Sair” remove o acesso deste computador e de @WEB_DOMAIN@; “Entrar” o traz de volta.
chat-confirm-sign-out-body-device = Este computador ({ $device }) está conectado. “Sair” remove o acesso deste computador e de @WEB_DOMAIN@; “Entrar” o traz de volta.
chat-confirm-sign-out-body-email = Este computador está conectado como { $email }. “Sair” remove o acesso deste computador e de @WEB_DOMAIN@; “Entrar” o traz de volta.
chat-confirm-sign-out-body-device-email = Este computador ({ $device }) está conectado como { $email }. “Sair” remove o acesso deste computador e de @WEB_DOMAIN@; “Entrar” o traz de volta.
chat-confirm-sign-out = Sair
chat-confirm-cancel = Cancelar

## The large view: an image of the chat open large

viewer-title-with-message = Imagem enviada com a sua mensagem
viewer-title-with-search = Imagem enviada com a sua busca
viewer-title-your-points = Seus pontos
viewer-title-measured = Medido aqui
viewer-title-mark-points = Marcar pontos
viewer-title-close-up = Detalhe { $n }
viewer-title-image = Imagem
viewer-back = Voltar
viewer-back-tip = Voltar ao chat (Esc)
viewer-mark-points = Marcar pontos
viewer-mark-points-tip = Marque pontos nesta imagem para perguntar sobre a cor deles
viewer-image = A imagem
viewer-image-not-loaded = Não foi possível carregar a imagem.
viewer-overview = Visão geral da imagem inteira
viewer-zoom-fit = Ajustar
viewer-zoom-fit-tip = Ajustar a imagem inteira (Z, ou ⌘0 / Ctrl+0)
viewer-zoom-1-tip = Um pixel da imagem por ponto, como o agente mede (Z)
viewer-zoom-2-tip = Dois pontos por pixel
viewer-zoom-4-tip = Quatro pontos por pixel, o mais próximo

## The point picker (the large view with a list of points)

picker-cancel = Cancelar
picker-cancel-tip = Deixa os pontos como estavam (Esc)
picker-done = Concluído
picker-done-tip = Guarda estes pontos para a sua próxima mensagem (Return)
picker-clear-all = Limpar tudo
picker-clear-all-tip = Remove todos os pontos
picker-guidance-first =
    { $max ->
        [one] Clique na foto para marcar até { $max } ponto.
       *[other] Clique na foto para marcar até { $max } pontos.
    }
picker-guidance-first-short = Clique na foto para marcar pontos.
picker-count =
    { $max ->
        [one] { $n } de { $max } ponto.
       *[other] { $n } de { $max } pontos.
    }
picker-guidance-add = { $count } Clique na foto para adicionar um; arraste um ponto para movê-lo, clique nele para removê-lo.
picker-guidance-add-move = { $count } Clique para adicionar, arraste para mover.
picker-guidance-add-short = { $count } Clique para adicionar ou remover.
picker-guidance-full = { $count } Arraste um ponto para movê-lo, clique nele para removê-lo.
picker-guidance-full-short = { $count } Clique em um ponto para removê-lo.
picker-empty = As leituras aparecem aqui. “Concluído” guarda os pontos para a sua próxima mensagem.
picker-replaces =
    { $n ->
        [one] Os pontos que você marcar aqui substituem o ponto que aguarda em outra imagem.
       *[other] Os pontos que você marcar aqui substituem os { $n } pontos que aguardam em outra imagem.
    }
picker-no-reading = Sem leitura: não foi possível ler a imagem
picker-remove-point = Remover o ponto { $n }

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)

reading-line = { $label }: L { $l } a { $a } b { $b }, sRGB { $red } { $green } { $blue }
reading-line-flagged = { $reading } ({ $flags })
reading-flag-uneven = irregular
reading-flag-clipped = cortado
reading-flag-beyond-srgb = fora do sRGB
reading-flag-separator = { ", " }
reading-flags = ({ $flags })
reading-column-l = L
reading-column-a = a
reading-column-b = b
reading-column-srgb = sRGB
reading-point = ponto { $n }
reading-here = aqui
reading-measured = Medido — { $spots }
reading-your-points = Seus pontos — { $spots }
reading-spot-separator = { "; " }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)

status-reading-photo = Lendo a foto
status-unchanged = Sem mudanças desde a última renderização; sem renderizar
status-rendering = Renderizando a foto
status-preview-out-of-date = A visualização do Lightroom está desatualizada; enviada assim mesmo
status-no-preview = O Lightroom não tem visualização da foto; nada enviado
status-rendering-full-size-again = Renderizando a foto em tamanho real para olhar mais de perto de novo
status-rendered = Renderizada em { $width }x{ $height } a partir da { $source } em { $seconds } s
status-rendered-converted = Renderizada em { $width }x{ $height } a partir da { $source } em { $seconds } s, { $colour }
status-rendered-from-preview = visualização ({ $width }x{ $height })
status-rendered-from-export = exportação
status-rendered-from-export-because = exportação (visualização: { $why })
status-rendered-colour = convertida para sRGB a partir de { $profile }
status-computing-ai-selection = O Lightroom está calculando a seleção por IA
status-rendering-to-measure = Renderizando a foto para medi-la
status-rendering-to-compare = Renderizando a foto para compará-la
status-rendering-full-size = Renderizando a foto em tamanho real
status-crop-drawn = Corte desenhado sobre a imagem anterior: { $path }
catalog-searching = Buscando no catálogo…
catalog-going-back = Voltando às fotos de antes da busca…

## The chat: one line per thing the agent did (a full line of the chat, wraps)

step-applied = Aplicou { $name } ({ $changes })
step-applied-unlisted = Aplicou { $name }
step-changes-separator = { ", " }
step-not-applied = Não aplicado: { $why }
step-not-measured = Não medido: { $why }
step-profile-groups = Listou os grupos de perfis
step-profiles = Procurou perfis que correspondem a “{ $query }”
step-searched-nothing = Buscou no catálogo: nada encontrado
step-searched-shown =
    Buscou no catálogo: { $n ->
        [one] { $n } foto, exibida em “{ $collection }”
       *[other] { $n } fotos, exibidas em “{ $collection }”
    }
step-searched-not-shown =
    Buscou no catálogo: { $n ->
        [one] { $n } foto, não exibida
       *[other] { $n } fotos, não exibidas
    }
step-searched = Buscou no catálogo
step-returned = Voltou ao que o Lightroom mostrava antes da busca
step-described-search-off = A busca de fotos está desativada: nenhuma descrição lida
step-described-needs-purchase = A busca de fotos é liberada depois da compra de créditos: nenhuma descrição lida
step-described-needs-plan = A busca de fotos vem com um plano: nenhuma descrição lida
step-described-this = Leu a descrição desta foto feita pela busca de fotos
step-described-photo = Leu a descrição da foto { $id } feita pela busca de fotos
step-not-described-this = A busca de fotos ainda não tem uma descrição desta foto
step-not-described-photo = A busca de fotos ainda não tem uma descrição da foto { $id }
step-described = Leu a descrição feita pela busca de fotos
step-looked-up = Consultou “{ $query }” na ajuda do Lightroom
step-looked-up-nothing = Consultou “{ $query }” na ajuda do Lightroom: nada encontrado
step-compared = Comparou a foto com a original, antes da primeira edição do Parvel
step-nothing-to-compare = Nada a comparar: nenhuma edição do Parvel está aplicada
step-looked-closer = Examinou de perto { $view }
step-looked-closer-two = Examinou de perto { $first } e { $second }
step-looked-closer-separator = { " e " }
step-level = Mediu as linhas retas: { $lines }
step-level-none = Mediu as linhas retas: nenhuma encontrada
step-level-separator = { "; " }
step-level-colour =
    { $colour ->
        [red] a linha vermelha
        [yellow] a linha amarela
        [cyan] a linha ciano
        [magenta] a linha magenta
        [lime] a linha verde-limão
        [orange] a linha laranja
       *[white] a linha branca
    }
step-level-is-level = { $colour } está nivelada
step-level-is-plumb = { $colour } está no prumo
step-level-falls = { $colour } desce { $degrees }° para a direita
step-level-rises = { $colour } sobe { $degrees }° para a direita
step-level-leans-right = { $colour } se inclina { $degrees }° para a direita
step-level-leans-left = { $colour } se inclina { $degrees }° para a esquerda

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)

caption-with-your-message = Com a sua mensagem
caption-sent-with-search = Enviada com a sua busca
caption-after = Depois de “{ $name }”
caption-after-an-apply = Depois de uma edição aplicada
caption-original = Antes da primeira edição do Parvel
caption-now = Agora
caption-closer = “{ $label }” em { $zoom }%
caption-level = As linhas retas medidas, cada uma com uma linha tracejada de nível ou de prumo ao lado
caption-after-undo = Depois de desfazer
caption-after-revert = Depois de reverter
caption-photo-now = A foto agora

## The chat: notes (a full line of the chat, wraps)

note-undid = Desfez { $names }.
note-undid-name = “{ $name }”
note-names-separator = { ", " }
note-reverted = Reverteu todos os passos do Parvel ({ $names }).
note-switched = Este chat passou para { $photo }.
note-not-saving-disk-full = Seu disco está cheio, então este chat não está sendo salvo. A edição continua; libere espaço para guardar os próximos chats.
note-not-saving = Não é possível salvar este chat, então ele não estará aqui da próxima vez. A edição continua.
note-undo-not-saved-disk-full = Seu disco está cheio, então o Parvel não consegue guardar o desfazer desta edição e não a fez. Libere espaço e tente de novo.
note-undo-not-saved = O Parvel não conseguiu salvar o desfazer desta edição, então não a fez. Tente de novo.
note-journal-damaged = O histórico de desfazer do Parvel para esta foto estava danificado e foi redefinido. O Histórico do Lightroom ainda tem todos os passos.
note-hand-edit = Você alterou a foto no Lightroom depois desta edição, então a intensidade dela não pode mais ser alterada aqui.
note-render-stale = A visualização desta foto no Lightroom está desatualizada, então o Parvel a renderiza com exatidão, o que acrescenta a cada vez um passo “Exportar” ao Histórico dela. Selecionar outra foto no Lightroom e depois esta de novo resolve isso.
note-preview-blank = A visualização desta foto no Lightroom está em branco, então o Parvel renderiza a foto por conta própria, o que acrescenta a cada vez um passo “Exportar” ao Histórico dela. Para corrigir a visualização do Lightroom, escolha Biblioteca › Visualizações › Criar visualizações de tamanho padrão no módulo Biblioteca.
note-low-disk-renders = Seu disco “{ $drive }” está quase cheio ({ $free } livres). O Lightroom não consegue criar visualizações das suas fotos até haver mais espaço: libere algum espaço.
note-low-disk = Seu disco “{ $drive }” está quase cheio ({ $free } livres). O Lightroom precisa de espaço para criar visualizações das suas fotos: libere algum espaço antes de editar.
disk-size-megabytes = { $size } MB
disk-size-gigabytes = { $size } GB
note-analysis-kept =
    O Lightroom manteve os dados de análise { $what ->
        [upright] do Upright
        [lens-profile] do perfil de lente
       *[both] do Upright e do perfil de lente
    } na foto (eles não podem ser removidos fora do Lightroom); a configuração está desativada de novo e a imagem não mudou, conforme conferido com uma renderização anterior.
note-ai-elsewhere = Ao calcular esta máscara, o Lightroom também atualizou outros resultados de IA na foto: { $results }.
note-ai-elsewhere-separator = { "; " }
note-points-unmeasured =
    { $n ->
        [one] Seu ponto marcado não foi enviado: não foi possível medi-lo ({ $error }). Coloque-o de novo na imagem mais recente.
       *[other] Seus { $n } pontos marcados não foram enviados: não foi possível medi-los ({ $error }). Coloque-os de novo na imagem mais recente.
    }
note-points-image-too-old =
    { $n ->
        [one] Seu ponto marcado não foi enviado: a imagem em que ele foi colocado é antiga demais para conferir se ele ainda aponta para a mesma coisa. Coloque-o de novo na imagem mais recente.
       *[other] Seus { $n } pontos marcados não foram enviados: a imagem em que eles foram colocados é antiga demais para conferir se ainda apontam para as mesmas coisas. Coloque-os de novo na imagem mais recente.
    }
note-points-framing-changed =
    { $n ->
        [one] Seu ponto marcado não foi enviado: o enquadramento da foto mudou desde a imagem em que ele foi colocado (um corte, uma transformação ou a orientação). Coloque-o de novo na imagem mais recente.
       *[other] Seus { $n } pontos marcados não foram enviados: o enquadramento da foto mudou desde a imagem em que eles foram colocados (um corte, uma transformação ou a orientação). Coloque-os de novo na imagem mais recente.
    }

## The chat: how a turn ended without an answer (a full line of the chat, wraps)

ended-call-cap = Interrompido aqui: uma mensagem só pode levar um certo número de passos. Envie outra para continuar.
ended-cancelled = Interrompido.
ended-refused = O Parvel não pode ajudar com isso: { $explanation }
ended-refused-plain = O Parvel não pode ajudar com isso.
ended-truncated = A resposta foi cortada antes de terminar. Tente de novo ou peça menos coisas de uma vez.
ended-server-failed = Interrompido: algo deu errado.
ended-failed = Interrompido: { $why }
ended-out-of-credits = Interrompido: seus créditos acabaram.
ended-out-of-credits-buy = Interrompido: seus créditos acabaram. Compre créditos em { $url }
ended-paused-limit-buy = Interrompido: a recarga automática atingiu o limite deste mês. Compre créditos em { $url }
ended-card-declined-buy = Interrompido: seu cartão foi recusado, então os créditos não foram adicionados. Compre créditos em { $url }
ended-reload-pending = Interrompido: os créditos estão a caminho; tente de novo em instantes.
ended-out-of-credits-plan = Interrompido: seus créditos acabaram. Escolha um plano ou faça upgrade em { $url }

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

