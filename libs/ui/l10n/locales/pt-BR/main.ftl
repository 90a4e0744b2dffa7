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

chat-switch-pending = { $photo } será aberta quando esta resposta terminar.
chat-switch-pending-photo = Foto { $id }
chat-signed-out-why = { $why } “Entrar” abre @WEB_DOMAIN@ no seu navegador.
chat-signed-out = Este computador não está conectado a uma conta. “Entrar” abre @WEB_DOMAIN@ no seu navegador.
chat-sign-in = Entrar
chat-sign-up = Criar conta
chat-sign-up-tip = Abre a página de cadastro de @WEB_DOMAIN@ no seu navegador
chat-sign-in-asking = Pedindo um código de acesso…
chat-sign-in-open = Abra { $page } no seu navegador e digite este código:
chat-page-open = Abra { $page } no seu navegador.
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
chat-updating-reopens = O Parvel reabre sozinho quando a nova versão estiver instalada.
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

error-ai-update-pending = O Lightroom não tem uma visualização utilizável desta foto, e uma renderização exata faria com que ele pedisse para atualizar antes as edições de IA da foto. Atualize-as com as setas giratórias no fim da faixa de ferramentas do Revelação, ou selecione outra foto no Lightroom e depois esta de novo, e tente de novo.
error-unreachable = Não foi possível acessar o Parvel agora. Verifique sua conexão com a internet e tente de novo.
error-server-slow = O Parvel não respondeu a tempo. Verifique sua conexão com a internet e tente de novo.
error-call-in-progress = O Parvel ainda está terminando o seu último pedido. Tente de novo daqui a um minuto.
error-unsupported-client = Esta versão do Parvel precisa de uma atualização.
error-out-of-credits = Seus créditos acabaram. Escolha um plano ou faça upgrade em @WEB_DOMAIN@ e tente de novo.
error-not-signed-in = Este computador não está conectado a uma conta. Entre e tente de novo.
error-busy = O Parvel está ocupado agora. Tente de novo daqui a um minuto.
error-sign-in-unchecked = O Parvel não conseguiu verificar o seu acesso agora. Tente de novo daqui a um minuto.
error-cannot-take = O Parvel não conseguiu aceitar esse pedido. Inicie um novo chat ou peça menos coisas de uma vez.
error-server-failed = Algo deu errado do lado do Parvel. Tente de novo em instantes.
error-crashed = Algo deu errado no Parvel. Tente de novo ou inicie um novo chat.
error-disk-full = Seu disco está cheio. Libere espaço e tente de novo.
error-low-disk = Seu disco “{ $drive }” está quase cheio ({ $free } livres). O Lightroom não consegue criar visualizações das suas fotos até haver mais espaço: libere algum espaço e tente de novo.
error-window-behind = Esta versão do Parvel é mais antiga que o plug-in dele no Lightroom e precisa de uma atualização.
error-restart-lightroom = Reinicie o Lightroom para concluir a atualização do Parvel.
error-no-bridge = O Lightroom Classic não está aberto, ou o plug-in do Parvel não está ativado.
error-not-answering = O plug-in do Parvel no Lightroom não está respondendo. Se o Lightroom estiver ocupado, aguarde um momento; se não, recarregue o plug-in (Arquivo › Gerenciador de plug-ins).
error-no-target-photo = Nenhuma foto está selecionada no Lightroom. Selecione uma e tente de novo.
error-could-not-read = Não foi possível ler a foto. Verifique se o Lightroom Classic está aberto, se há uma foto selecionada e se você está no módulo Revelação.
error-original-missing = O Lightroom não encontra o arquivo original desta foto, então o Parvel não pode vê-la nem editá-la. Se ela estiver em uma unidade desconectada, conecte-a; ou crie uma visualização inteligente (Biblioteca › Visualizações › Criar visualizações inteligentes) para editar sem o original.
error-lightroom = O Lightroom não conseguiu fazer o que foi pedido: { $detail }
error-other = Algo deu errado: { $detail }
error-stale-image = A imagem desta foto no Lightroom está desatualizada, e o Parvel não conseguiu renderizá-la com exatidão. Selecione outra foto no Lightroom, depois esta de novo, e tente de novo.
error-stale-image-ai = A imagem desta foto no Lightroom está desatualizada, e renderizá-la com exatidão faria o Lightroom pedir para atualizar antes as edições de IA da foto. Selecione outra foto no Lightroom, depois esta de novo, e tente de novo. Atualizar as edições de IA (as setas giratórias no fim da faixa de ferramentas do Revelação) também permite que o Parvel a renderize com exatidão.
error-other-photo = O Lightroom está com outro catálogo aberto, então a foto deste chat não está lá. Selecione uma foto para continuar.
error-updating-itself = O Parvel está se atualizando e reabre em instantes.
error-needs-update = Esta versão do Parvel precisa de uma atualização. “Baixar” abre @WEB_DOMAIN@, onde você pode obter a versão mais recente.
error-signed-out-by-server = O servidor do Parvel encerrou o acesso deste computador.
error-snapshot-failed = Não foi possível obter uma imagem da foto para marcar pontos. { $error }
error-strength-failed = Não foi possível alterar a intensidade: { $error }
error-undo-failed = Não foi possível desfazer: { $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)

state-waiting = Aguardando o Parvel… { $seconds } s
state-opening = Abrindo a foto…
state-restoring = Restaurando a foto…
state-rendering = Obtendo a foto do Lightroom…
state-stopping = Parando…
state-starting = Iniciando…
state-thinking = Pensando…
state-writing = Escrevendo…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own

state-server-tag-dev-host = Dev · { $host }
state-server-tag-dev = Dev
state-server-tag-dev-tip = Versão de desenvolvimento: configurações em “{ $folder }”, servidor { $server }
state-server-tag-other-tip = Servidor { $server }, não o desta versão ({ $default })

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)

credits-footer-dollars = { $dollars } nesta janela
credits-footer-spent = { $spent } créditos nesta janela
credits-footer-used = { $spent } créditos usados
credits-footer-spent-left = { $spent } créditos nesta janela · restam { $left }
credits-footer-left = Restam { $left } créditos
credits-footer-balance = { $left } créditos

## The footer credits’ tooltip

credits-tip-auto-reload = Recarga automática: { $auto_reload }.
credits-tip-plan-until = Plano { $plan }. Os créditos deste mês valem até { $day }.
credits-tip-plan = Plano { $plan }.
credits-tip-no-plan-until = Ainda sem plano: escolha um em { $site }. Os créditos deste mês valem até { $day }.
credits-tip-no-plan = Ainda sem plano: escolha um em { $site }.

## Settings › Account: the account’s facts, label and value (labels about 14 characters)

account-row-signed-in = Conectado
account-row-email = E-mail
account-row-device = Dispositivo
account-row-plan = Plano
account-row-credits = Créditos
account-row-auto-reload = Recarga autom.
account-row-month-ends = Fim do mês
account-row-version = Versão
account-shared-token = com um token compartilhado (sem conta)
account-plan-none = Nenhum ainda
account-credits-left = { $credits } restantes

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)

account-signed-in-just-now = agora mesmo
account-signed-in-minutes =
    { $n ->
        [one] há { $n } minuto
       *[other] há { $n } minutos
    }
account-signed-in-hours =
    { $n ->
        [one] há { $n } hora
       *[other] há { $n } horas
    }
account-signed-in-days =
    { $n ->
        [one] há { $n } dia
       *[other] há { $n } dias
    }
account-signed-in-on = em { $day }

## Notes about signing in and out, above the message box until dismissed

account-signed-in = Conectado.
account-signed-in-as = Conectado como { $email }.
account-signed-in-warning = Conectado. { $warning }
account-signed-in-as-warning = Conectado como { $email }. { $warning }
account-not-saved = Não foi possível salvar o acesso ({ $error }); ele vale até o Parvel ser fechado.
account-nowhere-to-save = Não foi possível salvar o acesso (o Parvel não tem uma pasta de configurações aqui); ele vale até o Parvel ser fechado.
account-server-refuses = O servidor do Parvel ({ $server }) não aceita o acesso feito em { $web }.
account-not-removed = Não foi possível remover o acesso de { $error }.
account-sign-in-unreachable = Não foi possível acessar @WEB_DOMAIN@ ({ $why }).
account-sign-in-expired = O código de acesso expirou antes de ser aprovado. Entre de novo para receber um novo código.
account-sign-in-denied = O acesso não foi aprovado.
account-sign-in-invalid = O código de acesso não foi aceito. Entre de novo para receber um novo código.
account-sign-in-too-many =
    Foram pedidos códigos de acesso demais a partir deste endereço; tente de novo daqui a { $minutes ->
        [one] { $minutes } minuto
       *[other] { $minutes } minutos
    }.
account-sign-in-too-many-later = Foram pedidos códigos de acesso demais a partir deste endereço; tente de novo mais tarde.
account-sign-in-failed = Não foi possível entrar: { $why }.
account-sign-in-cancelled = O pedido de acesso foi cancelado.
account-site-unreachable = não foi possível acessar o site
account-not-revoked = O acesso não foi revogado em @WEB_DOMAIN@ ({ $why }): ele continua valendo até você remover este computador em { $page }.
account-signed-out-problems = Você saiu neste computador. { $problems }

## Money and credit packs (credits bought in packs, with auto-reload)

billing-money-cents = { $dollars }
billing-auto-reload-on = Ativada: { $reload } quando abaixo de { $threshold } créditos, { $reloaded } de { $limit } neste mês
billing-auto-reload-paused = Pausada no limite de { $limit } deste mês
billing-auto-reload-declined = Cartão recusado
billing-auto-reload-off = Desativada

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words

billing-out-of-credits = Seus créditos acabaram.
billing-limit-reached-amount = A recarga automática atingiu o limite de { $limit } deste mês.
billing-limit-reached = A recarga automática atingiu o limite deste mês.
billing-card-declined = Seu cartão foi recusado, então os créditos não foram adicionados.
billing-reload-pending = Os créditos estão a caminho; tente de novo em instantes.
billing-buy-then-try = { $sentence } “Comprar créditos” abre { $site }; depois, tente de novo.
billing-buy = { $sentence } “Comprar créditos” abre { $site }.
billing-plans-chat =
    { $plan ->
        [none] Seus créditos acabaram. “Obter créditos” abre { $site }, onde você pode escolher um plano. Depois, tente de novo.
        [plan] Você usou os créditos deste mês. “Obter créditos” abre { $site }, onde você pode fazer upgrade para ter mais agora. Depois, tente de novo.
       *[unknown] Seus créditos acabaram. “Obter créditos” abre { $site }, onde você pode escolher um plano ou fazer upgrade. Depois, tente de novo.
    }
billing-plans-note =
    { $plan ->
        [none] Seus créditos acabaram. “Obter créditos” abre { $site }, onde você pode escolher um plano.
        [plan] Você usou os créditos deste mês. “Obter créditos” abre { $site }, onde você pode fazer upgrade para ter mais agora.
       *[unknown] Seus créditos acabaram. “Obter créditos” abre { $site }, onde você pode escolher um plano ou fazer upgrade.
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)

billing-row-price = Preço
billing-row-catalog = Este catálogo
billing-row-credits = Seus créditos
billing-per-thousand = Cerca de { $credits ->
        [one] { $credits } crédito
       *[other] { $credits } créditos
    } a cada { $photos } fotos (cerca de { $price }).
billing-catalog-not-counted = Não contado: o Lightroom Classic não está aberto.
billing-catalog-counting = Contando as fotos…
billing-catalog-none = Ainda não há fotos.
billing-catalog-all-free =
    { $photos ->
        [one] { $photos } foto, toda dentro do índice gratuito.
       *[other] { $photos } fotos, todas dentro do índice gratuito.
    }
billing-catalog-photos =
    { $photos ->
        [one] { $photos } foto.
       *[other] { $photos } fotos.
    }
billing-catalog-beyond =
    { $photos ->
        [one] { $photos } foto, { $paid } além do índice gratuito: cerca de { $credits ->
            [one] { $credits } crédito
           *[other] { $credits } créditos
        } (cerca de { $price }).
       *[other] { $photos } fotos, { $paid } além do índice gratuito: cerca de { $credits ->
            [one] { $credits } crédito
           *[other] { $credits } créditos
        } (cerca de { $price }).
    }
billing-catalog-cost =
    { $photos ->
        [one] { $photos } foto: cerca de { $credits ->
            [one] { $credits } crédito
           *[other] { $credits } créditos
        } (cerca de { $price }).
       *[other] { $photos } fotos: cerca de { $credits ->
            [one] { $credits } crédito
           *[other] { $credits } créditos
        } (cerca de { $price }).
    }
billing-credits-enough =
    { $have ->
        [0] { $have } créditos
        [one] { $have } crédito
        [many] { $have } de créditos
       *[other] { $have } créditos
    }, o suficiente para este catálogo.
billing-credits-reloads =
    { $reloads ->
        [one] { $have ->
            [0] { $have } créditos
            [one] { $have } crédito
            [many] { $have } de créditos
           *[other] { $have } créditos
        }. Com a recarga automática, cerca de { $reloads } recarga de { $reload }.
       *[other] { $have ->
            [0] { $have } créditos
            [one] { $have } crédito
            [many] { $have } de créditos
           *[other] { $have } créditos
        }. Com a recarga automática, cerca de { $reloads } recargas de { $reload }.
    }
billing-credits-pauses-limit =
    { $needed ->
        [one] { $have ->
            [0] { $have } créditos
            [one] { $have } crédito
            [many] { $have } de créditos
           *[other] { $have } créditos
        }. Este catálogo precisa de cerca de { $needed } recarga; o limite é de { $limit } por mês, então a indexação pausa perto de { $photos } fotos até você retomar a recarga automática.
       *[other] { $have ->
            [0] { $have } créditos
            [one] { $have } crédito
            [many] { $have } de créditos
           *[other] { $have } créditos
        }. Este catálogo precisa de cerca de { $needed } recargas; o limite é de { $limit } por mês, então a indexação pausa perto de { $photos } fotos até você retomar a recarga automática.
    }
billing-credits-pauses-left =
    { $needed ->
        [one] { $have ->
            [0] { $have } créditos
            [one] { $have } crédito
            [many] { $have } de créditos
           *[other] { $have } créditos
        }. Este catálogo precisa de cerca de { $needed } recarga; restam { $left } neste mês, então a indexação pausa perto de { $photos } fotos até você retomar a recarga automática.
       *[other] { $have ->
            [0] { $have } créditos
            [one] { $have } crédito
            [many] { $have } de créditos
           *[other] { $have } créditos
        }. Este catálogo precisa de cerca de { $needed } recargas; restam { $left } neste mês, então a indexação pausa perto de { $photos } fotos até você retomar a recarga automática.
    }
billing-credits-keeps =
    { $have ->
        [0] { $have } créditos
        [one] { $have } crédito
        [many] { $have } de créditos
       *[other] { $have } créditos
    }. A indexação reserva { $keep ->
        [0] { $keep } créditos
        [one] { $keep } crédito
        [many] { $keep } de créditos
       *[other] { $keep } créditos
    } para edição, então ela continua assim que você comprar mais.
billing-credits-covers =
    { $have ->
        [0] { $have } créditos
        [one] { $have } crédito
        [many] { $have } de créditos
       *[other] { $have } créditos
    }, o suficiente para cerca de { $photos } fotos. Depois a indexação pausa, reservando { $keep ->
        [0] { $keep } créditos
        [one] { $keep } crédito
        [many] { $keep } de créditos
       *[other] { $keep } créditos
    } para edição, até você comprar mais.
billing-start-indexing = Iniciar a indexação
billing-start-indexing-price = Iniciar a indexação, cerca de { $price }

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)

search-time-under-minute = menos de um minuto
search-time-minutes =
    { $n ->
        [one] cerca de { $n } minuto
       *[other] cerca de { $n } minutos
    }
search-time-hours =
    { $n ->
        [one] cerca de { $n } hora
       *[other] cerca de { $n } horas
    }
search-time-days =
    { $n ->
        [one] cerca de { $n } dia
       *[other] cerca de { $n } dias
    }

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)

search-sentence-off = A busca de fotos está desativada.
search-sentence-not-signed-in = A indexação aguarda até este computador estar conectado a uma conta.
search-sentence-no-catalog = Aguardando o Lightroom Classic.
search-sentence-updating = Atualizando o índice depois de uma atualização do Parvel. Isso leva mais ou menos um minuto, uma única vez.
search-sentence-crashed = A indexação parou por um erro interno. Ela recomeça daqui a um minuto.
search-sentence-crashed-stopped = A indexação parou por um erro interno. Ela recomeça na próxima vez que o Parvel for aberto.
search-sentence-scanning = Lendo o seu catálogo. A indexação começa em seguida.
search-sentence-indexing = Indexando em segundo plano.
search-sentence-up-to-date = Em dia.
search-sentence-needs-plan = Pausada: a busca de fotos vem com um plano.
search-sentence-needs-purchase = Pausada: a busca de fotos é liberada depois que você compra créditos.
search-sentence-paused-battery = Pausada enquanto o computador usa a bateria.
search-sentence-paused-agent-turn = Pausada enquanto o Parvel trabalha.
search-sentence-paused-point-picker = Pausada enquanto você marca pontos.
search-sentence-paused-lightroom-busy = Pausada enquanto o Lightroom está ocupado com tarefas próprias; ela verifica de novo a cada poucos minutos.
search-sentence-paused-lightroom-closed = Pausada até o Lightroom Classic ser aberto.
search-sentence-paused-by-you = Pausada por você.
search-sentence-paused-server = Pausada por um momento: o Parvel está ocupado.
search-sentence-paused-low-disk = Pausada enquanto o disco está quase cheio.
search-sentence-paused-lightroom-memory = Pausada enquanto o Lightroom está usando muita memória (reiniciá-lo libera a memória).
search-sentence-paused-window-closed = Pausada enquanto esta janela está fechada.
search-sentence-free-index-used = Seu índice gratuito foi usado.
search-sentence-free-index-other-catalog = Seu índice gratuito está em uso em outro catálogo.
search-sentence-no-credits = Pausada: seus créditos acabaram.
search-sentence-disk-full = Interrompida: seu disco está cheio. Libere espaço; a indexação continua sozinha.
search-sentence-rebuilding = O índice de fotos estava danificado e está sendo reconstruído a partir da cópia do Parvel.
search-sentence-credits-kept =
    { $n ->
        [one] Pausada: a indexação reserva { $n } crédito para edição.
       *[other] Pausada: a indexação reserva { $n } créditos para edição.
    }

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)

search-waiting =
    { $n ->
        [one] { $n } foto não está indexada; indexá-la custa cerca de { $credits ->
            [one] { $credits } crédito
           *[other] { $credits } créditos
        }.
       *[other] { $n } fotos não estão indexadas; indexá-las custa cerca de { $credits ->
            [one] { $credits } crédito
           *[other] { $credits } créditos
        }.
    }

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)

search-free-not-started-limit =
    { $n ->
        [one] Não iniciado (até { $n } foto)
       *[other] Não iniciado (até { $n } fotos)
    }
search-free-not-started = Não iniciado
search-free-used-of =
    { $n ->
        [one] { $used } de { $n } foto usada
       *[other] { $used } de { $n } fotos usadas
    }
search-free-this-catalog = Em uso neste catálogo
search-free-used = Usado
search-free-other-catalog = Em uso em outro catálogo
search-free-none = Nenhum nesta conta

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)

search-footer-crashed = A busca de fotos parou por um erro
search-footer-crashed-short = Busca parada
search-footer-sign-in = Busca de fotos: entre para indexar
search-footer-sign-in-short = Entre para indexar
search-footer-restart = Busca de fotos: reinicie o Lightroom
search-footer-restart-short = Reinicie o Lightroom
search-footer-waiting-lightroom = Busca de fotos: aguardando o Lightroom
search-footer-waiting-lightroom-short = Aguarda o Lightroom
search-footer-updating = Busca de fotos: atualizando o índice…
search-footer-updating-short = Atualizando…
search-footer-scanning = Lendo o catálogo { $seen } de { $total }
search-footer-scanning-percent = Lendo o catálogo { $percent }
search-footer-scanning-short = Lendo { $percent }
search-footer-scanning-shortest = { $percent }
search-footer-indexing = Indexando fotos { $indexed } de { $total }
search-footer-indexing-short = Indexando { $indexed } de { $total }
search-footer-indexing-percent = Indexando { $percent }
search-footer-indexing-shortest = { $percent }
search-footer-waiting =
    { $n ->
        [one] Aguardando { $n } descrição
       *[other] Aguardando { $n } descrições
    }
search-footer-waiting-short = Aguardando { $n }
search-footer-failed =
    { $n ->
        [one] { $n } foto não pôde ser indexada
       *[other] { $n } fotos não puderam ser indexadas
    }
search-footer-failed-short = { $n } não indexadas
search-footer-paused = Indexação pausada: { $reason }
search-footer-paused-short = Pausada: { $reason }
search-footer-paused-shortest = Pausada
search-footer-free-used =
    { $n ->
        [one] Índice gratuito usado: { $n } foto aguardando
       *[other] Índice gratuito usado: { $n } fotos aguardando
    }
search-footer-free-used-short = Índice usado
search-footer-free-other-catalog = Índice gratuito em uso em outro catálogo
search-footer-free-other-catalog-short = Índice em uso
search-footer-credits-low = Indexação pausada: poucos créditos
search-footer-credits-low-short = Poucos créditos
search-footer-out-of-credits = Indexação pausada: sem créditos
search-footer-out-of-credits-short = Sem créditos
search-footer-disk-full = Indexação interrompida: o disco está cheio
search-footer-disk-full-short = Disco cheio
search-footer-rebuilding = Reconstruindo o índice de fotos
search-footer-rebuilding-short = Reconstruindo

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)

search-pause-short-battery = na bateria
search-pause-short-agent-turn = o Parvel está trabalhando
search-pause-short-point-picker = marcando pontos
search-pause-short-lightroom-busy = o Lightroom está ocupado
search-pause-short-lightroom-closed = o Lightroom está fechado
search-pause-short-by-you = por você
search-pause-short-server = o Parvel está ocupado
search-pause-short-low-disk = disco quase cheio
search-pause-short-lightroom-memory = reinicie o Lightroom
search-pause-short-window-closed = janela fechada
search-pause-short-needs-plan = requer um plano
search-pause-short-needs-purchase = compre créditos

## Photo search: the footer line’s tooltip

search-footer-tip = Busca de fotos: o que a indexação está fazendo e as configurações dela
search-footer-tip-words = Busca de fotos: { $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)

search-list-off = Desativada
search-list-on = Ativada
search-list-crashed = Parou por um erro
search-list-needs-credits = Requer créditos
search-list-needs-plan = Requer um plano
search-list-paused = Pausada
search-list-waits-sign-in = Aguarda a entrada
search-list-restart = Reinicie o Lightroom
search-list-waits-lightroom = Aguarda o Lightroom
search-list-updating = Atualizando o índice
search-list-reading = Lendo o catálogo
search-list-up-to-date = Em dia
search-list-indexed = { $percent } indexado
search-list-up-to-date-failed = Em dia, { $n } com falha
search-list-paused-battery = Pausada na bateria
search-list-paused-low-disk = Pausada: disco quase cheio
search-list-free-used = Índice gratuito usado
search-list-free-in-use = Índice gratuito em uso
search-list-credits-low = Poucos créditos
search-list-out-of-credits = Sem créditos
search-list-disk-full = Disco cheio
search-list-rebuilding = Reconstruindo o índice

## Settings › Photo search while off: the enable page

search-enable-sentence = Peça no chat qualquer foto do seu catálogo pelo que aparece nela, como “fotos de gatos cinza”. Para isso, o Parvel primeiro indexa o catálogo.
search-enable-sent = O que é enviado
search-enable-sent-words = Uma pequena visualização de cada foto deste catálogo.
search-enable-goes = Para onde vai
search-enable-goes-words = Para o servidor do Parvel e depois para o provedor de IA, que a apaga assim que a descreve.
search-enable-kept = O que é guardado
search-enable-kept-words = As descrições, no nosso servidor, enquanto você tiver uma conta (cada visualização é apagada lá assim que descrita); o índice, neste computador.
search-enable-included = Incluído
search-enable-included-words = Indexação de até 100.000 fotos, uma vez por conta.
search-enable-runs = Quando funciona
search-enable-runs-words = Em segundo plano, enquanto o Lightroom Classic e esta janela estão abertos.
search-needs-plan-line = A busca de fotos vem com um plano.
search-needs-purchase-line = A busca de fotos é liberada depois que você compra créditos.
search-turn-on = Ativar
search-turn-on-tip = Ativa a busca de fotos e começa a indexar este catálogo
search-start-indexing = Iniciar a indexação
search-start-indexing-waits-tip = Aguarda até as fotos deste catálogo serem contadas no Lightroom Classic
search-start-indexing-tip = Ativa a busca de fotos e começa a indexar este catálogo; as fotos além do índice gratuito usam os seus créditos
search-subscribe = Assinar
search-subscribe-tip = Abre os planos em @WEB_DOMAIN@: a busca de fotos vem com todos os planos, Basic e Pro
search-buy-credits = Comprar créditos
search-buy-credits-tip = Abre a sua conta em @WEB_DOMAIN@, onde você compra créditos

## Settings › Photo search while on

search-switch = Busca de fotos
search-switch-caption = Peça no chat qualquer foto pelo que aparece nela.
search-switch-tip = Desativar interrompe a indexação e a busca; o índice é mantido para quando você ativá-la de novo
search-this-catalog = Este catálogo
search-rendering-previews = Renderizando visualizações: o Lightroom está criando visualizações para as fotos que não têm nenhuma (a parte lenta).
search-runs-while = A indexação funciona enquanto esta janela e o Lightroom Classic estão abertos; a janela pode estar recolhida.
search-resume = Retomar
search-resume-tip = Retoma a indexação
search-pause = Pausar
search-pause-tip = Pausa a indexação
search-row-catalog = Catálogo
search-row-to-send = A enviar
search-row-being-described = Sendo descritas
search-row-time-left = Tempo restante
search-catalog-photos =
    { $n ->
        [one] { $n } foto
       *[other] { $n } fotos
    }
search-catalog-photos-videos =
    { $n ->
        [one] { $n } foto ({ $videos ->
            [one] { $videos } vídeo deixado de fora
           *[other] { $videos } vídeos deixados de fora
        })
       *[other] { $n } fotos ({ $videos ->
            [one] { $videos } vídeo deixado de fora
           *[other] { $videos } vídeos deixados de fora
        })
    }
search-progress-reading = Lendo o catálogo: { $seen } de { $total }
search-progress-indexed =
    { $total ->
        [one] { $indexed } de { $total } foto indexada
       *[other] { $indexed } de { $total } fotos indexadas
    }
search-failed =
    { $n ->
        [one] { $n } foto não pôde ser indexada
       *[other] { $n } fotos não puderam ser indexadas
    }
search-failed-caption =
    { $n ->
        [one] O Lightroom não forneceu uma visualização, ou o Parvel não conseguiu descrevê-la. Uma nova tentativa será feita daqui a uma semana.
       *[other] O Lightroom não forneceu uma visualização, ou o Parvel não conseguiu descrevê-las. Uma nova tentativa será feita daqui a uma semana.
    }
search-retry = Tentar agora
search-retry-tip = Cria e envia as visualizações delas de novo agora
search-indexing = Indexação
search-speed = Velocidade
search-speed-gentle = Suave
search-speed-normal = Moderada
search-speed-fast = Rápida
search-speed-gentle-caption = Indexa devagar, deixando quase todo o tempo para o Lightroom e este computador.
search-speed-normal-caption = Indexa em ritmo constante enquanto você trabalha.
search-speed-fast-caption = Indexa tão rápido quanto o Lightroom cria visualizações; enquanto isso, o Lightroom pode ficar mais lento.
search-pause-on-battery = Pausar na bateria
search-pause-on-battery-caption = A indexação aguarda enquanto este computador funciona na bateria.
search-lapsed = A busca de fotos agora requer um plano. As fotos indexadas até aqui ficam guardadas neste computador; a indexação e a busca continuam assim que você assinar.
search-lapsed-packs = A busca de fotos agora requer créditos. As fotos indexadas até aqui ficam guardadas neste computador; a indexação e a busca continuam assim que você comprar créditos.

## Settings › Photo search: indexing with credits

search-credits = Indexação com créditos
search-get-credits = Obter créditos
search-get-credits-tip = Abre a sua conta em @WEB_DOMAIN@, onde você pode escolher um plano ou fazer upgrade
search-credits-caption-packs =
    As fotos que o índice gratuito não cobre são indexadas com os seus créditos, cerca de { $credits ->
        [one] { $credits } crédito
       *[other] { $credits } créditos
    } a cada { $thousand } fotos (cerca de { $price }). A indexação reserva { $kept ->
        [one] { $kept } crédito
       *[other] { $kept } créditos
    } para edição.
search-keep-indexing-priced = Continuar indexando com créditos, cerca de { $price }
search-keep-indexing-priced-tip = Indexa com os seus créditos as fotos que o índice gratuito não cobre
search-stop-indexing-credits = Parar de indexar com créditos
search-stop-indexing-credits-tip = As fotos que o índice gratuito não cobre aguardam até você voltar a indexar com créditos
search-keep-indexing = Continuar indexando com créditos
search-keep-indexing-caption =
    As fotos que o índice gratuito não cobre são indexadas com os seus créditos, cerca de { $credits ->
        [one] { $credits } crédito
       *[other] { $credits } créditos
    } a cada { $thousand } fotos.
search-cents = { $dollars }

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer

settings-back = Voltar
settings-back-tip = Voltar a todas as configurações (Esc)
settings-close = Fechar
settings-close-tip-esc = Fechar as configurações (Esc)
settings-close-tip = Fechar as configurações
settings-page-list = Configurações
settings-page-general = Geral
settings-page-window = Janela
settings-page-search = Busca de fotos
settings-page-account = Conta
settings-footer-version = Parvel { $version }
settings-footer-quit = Encerrar o Parvel
settings-footer-quit-tip = Arquivo › Extras do plug-in › { $item } no Lightroom o abre de novo

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)

settings-list-general-with-lightroom = Abre com o Lightroom Classic
settings-list-general-by-hand = Abre pelos Extras do plug-in
settings-list-window-overlay =
    { $side ->
        [left] Sobre os painéis do Lightroom, à esquerda
       *[right] Sobre os painéis do Lightroom, à direita
    }
settings-list-window-sidecar =
    { $side ->
        [left] Ao lado do Lightroom, à esquerda
       *[right] Ao lado do Lightroom, à direita
    }
settings-list-window-free = Uma janela livre
settings-list-account-credits = { $credits } créditos restantes
settings-list-account-signed-in = Conectado
settings-list-account-signing-in = Entrando…
settings-list-account-checking = Verificando…
settings-list-account-unreachable = Sem acesso ao Parvel
settings-list-account-open = Não é preciso entrar
settings-list-account-signed-out = Não conectado

## Settings › General

settings-general-starting = Inicialização
settings-general-open-with-lightroom = Abrir com o Lightroom Classic
settings-general-open-with-lightroom-caption = Aguarda como uma aba na borda do Lightroom até você clicar nela.
settings-general-open-with-lightroom-tip = Ativado: o plug-in abre o Parvel como uma aba na borda do Lightroom na próxima vez que o Lightroom iniciar. Desativado: só Arquivo › Extras do plug-in › { $item } no Lightroom o abre.
settings-general-open-with-lightroom-tip-dev = Ativado: o plug-in de desenvolvimento abre o aplicativo de desenvolvimento como uma aba na borda do Lightroom na próxima vez que o Lightroom iniciar. Desativado: só Arquivo › Extras do plug-in › { $item } no Lightroom o abre.
settings-general-updates = Atualizações
settings-general-privacy = Privacidade
settings-general-send-reports = Enviar relatórios de erros
settings-general-send-reports-caption = Só o que deu errado e a versão, nunca as suas fotos ou chats.

## Settings › General › Updates: the two switches and the line under each

updater-check = Procurar novas versões
updater-install = Instalar atualizações automaticamente
updater-switch-failed = Não foi possível salvar isso. Tente de novo.
updater-install-development = Só no Parvel instalado.
updater-env-off = Desativado aqui por ZIV_TANDEL_UPDATE_CHECK.
updater-install-no-updater = Esta cópia não tem atualizador: as novas versões são oferecidas aqui para download.
updater-install-check-off = Requer “Procurar novas versões”.
updater-install-offered = As novas versões são oferecidas aqui para download.
updater-install-fallback = Oferecidas aqui para download até o atualizador voltar a funcionar.
updater-install-os-too-old = A versão mais recente requer um sistema mais novo que o deste computador.
updater-install-silent = As novas versões se instalam sozinhas enquanto a janela está fechada.
updater-check-development-on = Ativado nesta versão de desenvolvimento (ZIV_TANDEL_UPDATE_CHECK=on).
updater-check-development = Uma versão de desenvolvimento: ela não se atualiza sozinha.
updater-check-env-on = Ativado aqui por ZIV_TANDEL_UPDATE_CHECK.
updater-check-on = O Parvel procura novas versões em @WEB_DOMAIN@.
updater-check-off = O Parvel não vai procurar novas versões.

## Settings › Account

settings-account-signed-out = Não conectado
settings-account-sign-in-to-start = Entre para começar a editar.
settings-account-sign-in = Entrar
settings-account-sign-in-tip = Abre @WEB_DOMAIN@ no seu navegador com um código para aprovar
settings-account-sign-up = Criar conta
settings-account-sign-up-tip = Abre a página de cadastro de @WEB_DOMAIN@ no seu navegador
settings-account-both-open = Os dois abrem @WEB_DOMAIN@ no seu navegador.
settings-account-signing-in = Entrando…
settings-account-check-code = Confira se o seu navegador mostra { $code } e aprove lá.
settings-account-asking-code = Pedindo um código de acesso a @WEB_DOMAIN@…
settings-account-cancel = Cancelar
settings-account-checking = Verificando o acesso…
settings-account-unreachable = Não foi possível acessar o Parvel agora
settings-account-unreachable-retry = Tentando de novo em alguns segundos…
settings-account-open = Não é preciso entrar
settings-account-open-caption = Este servidor deixa este computador entrar sem uma conta.
settings-account-signed-in = Conectado
settings-account-device-since = { $device }, conectado { $when }
settings-account-since = Conectado { $when }
settings-account-credits = Créditos
settings-account-credits-left = { $credits } créditos restantes
settings-account-buy-credits = Comprar créditos
settings-account-buy-credits-tip = Sua conta em @WEB_DOMAIN@: compre créditos, configure a recarga automática e veja a sua cobrança
settings-account-get-credits = Obter créditos
settings-account-get-credits-tip = Sua conta em @WEB_DOMAIN@, para escolher um plano ou fazer upgrade
settings-account-account = Conta
settings-account-account-tip = Sua conta em @WEB_DOMAIN@: plano, créditos e cobrança
settings-account-devices = Dispositivos
settings-account-devices-tip = Os computadores conectados à sua conta, em @WEB_DOMAIN@
settings-account-sign-out-caption = “Sair” remove este computador da sua conta.
settings-account-sign-out = Sair

## Settings › Window: where the window sits

settings-window-where = Onde ela fica
settings-window-tile-sidecar = Ao lado
settings-window-tile-overlay = Sobre painéis
settings-window-tile-free = Livre
settings-window-tile-sidecar-tip = Ao lado da janela do Lightroom, da altura dos painéis dele
settings-window-tile-overlay-tip = Dentro da janela do Lightroom, sobre a coluna de painéis desse lado
settings-window-tile-free-tip = Uma janela que você mesmo posiciona
settings-window-caption = { $meaning } { $then }
settings-window-means-sidecar =
    { $side ->
        [left] Junto à janela do Lightroom, à esquerda dela, deixando todo o espaço para ela.
       *[right] Junto à janela do Lightroom, à direita dela, deixando todo o espaço para ela.
    }
settings-window-means-overlay =
    { $side ->
        [left] Cobre a coluna de painéis esquerda do Lightroom.
       *[right] Cobre a coluna de painéis direita do Lightroom.
    }
settings-window-means-free = Uma janela própria que você pode mover para qualquer lugar.
settings-window-other-side =
    { $side ->
        [left] Junto à janela do Lightroom, à esquerda dela: não há espaço à direita. Arraste a borda externa para mudar a largura.
       *[right] Junto à janela do Lightroom, à direita dela: não há espaço à esquerda. Arraste a borda externa para mudar a largura.
    }
settings-window-drag = Arraste a borda externa para mudar a largura.
settings-window-click-collapses = Clique no Lightroom e ela se recolhe em uma aba.
settings-window-covers-for-now = Por enquanto, ela cobre os painéis do Lightroom: o Lightroom está em tela cheia ou não há espaço ao lado dele.
settings-window-over-full-screen = Sobre os painéis do Lightroom enquanto o Lightroom está em tela cheia.
settings-window-close-becomes-tab = Feche-a com o Lightroom aberto e ela vira uma aba na borda do Lightroom.
settings-window-free-for-now = Uma janela livre, por enquanto.
settings-window-tab-needs-permission = Para virar uma aba na borda do Lightroom, ela precisa da permissão de Acessibilidade.
settings-window-needs-permission = Isso requer a permissão de Acessibilidade; até lá, ela é uma janela livre.
settings-window-waiting = O Lightroom Classic não está aberto: ela se acopla quando ele abrir.
settings-window-hidden = Fora de vista enquanto a janela do Lightroom também estiver.
settings-window-side = Lado
settings-window-side-caption = Em que lado da janela do Lightroom ela fica e onde a aba dela aguarda.
settings-window-side-left = Esquerda
settings-window-side-right = Direita
settings-window-height = Altura
settings-window-height-free = Uma janela livre mantém o tamanho que você der a ela.
settings-window-height-custom = Suas próprias bordas superior e inferior.
settings-window-height-panels = Da altura da coluna de painéis do Lightroom.
settings-window-height-custom-waits = Suas próprias bordas superior e inferior, ajustadas enquanto o Parvel fica junto ao Lightroom Classic.
settings-window-height-panels-waits = Da altura da coluna de painéis do Lightroom. “Manual” é ajustada enquanto o Parvel fica junto ao Lightroom Classic.
settings-window-height-choice-panels = Painéis do Lightroom
settings-window-height-choice-panels-short = Painéis
settings-window-height-choice-panels-tip = Da altura da coluna de painéis do Lightroom
settings-window-height-choice-custom = Manual
settings-window-calibrate = Calibrar…
settings-window-calibrate-tip = Defina o topo e a base arrastando as bordas da janela
settings-window-collapse = Recolher quando eu clicar no Lightroom
settings-window-collapse-over = Esc ou a aba a recolhem a qualquer momento.
settings-window-collapse-free = Só sobre os painéis. Uma janela livre se recolhe com Esc ou com o botão de fechar.
settings-window-collapse-beside = Só sobre os painéis. Aqui, Esc ou a aba a recolhem.

## The dock’s banners above the message box

dock-open-item = Abrir o Parvel
dock-open-item-dev = Abrir o Parvel Dev
dock-permission = Para ficar ao lado do Lightroom Classic, o Parvel precisa da permissão de Acessibilidade: ative o Parvel em Ajustes do Sistema › Privacidade e Segurança › Acessibilidade. Até lá, ele é uma janela livre.
dock-permission-open = Abrir Ajustes do Sistema
dock-permission-free = Usar uma janela livre
dock-permission-not-now = Agora não
dock-permission-not-now-tip = Oculta o Parvel por enquanto. Arquivo › Extras do plug-in › { $item } no Lightroom o mostra de novo
dock-closed = O Lightroom Classic foi fechado. O Parvel volta a se acoplar ao lado dele quando ele abrir.
dock-closed-ok = OK
dock-calibrating = Arraste as bordas superior e inferior desta janela para alinhá-las aos painéis do Lightroom.
dock-calibrating-done = Concluído
dock-calibrating-reset = Redefinir
dock-calibrating-reset-tip = Volta a seguir os painéis do Lightroom

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)

tab-collapse = Recolher em uma aba na borda do Lightroom (Esc)
tab-show-working = Mostrar o Parvel (trabalhando…)
tab-show-unread = Mostrar o Parvel (nova resposta)
tab-show = Mostrar o Parvel
