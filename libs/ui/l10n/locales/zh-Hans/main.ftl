# Parvel 的聊天窗口：简体中文消息。
#
# 按英文目录逐条翻译，顺序和分节注释与英文目录相同。各条消息的显示位置、
# 可用宽度、变量及 Lightroom 术语，请参阅英文目录中的注释。
#
# 风格：
#  - 称呼用“您”。
#  - 标点用全角（，。、：；？！（）），引号用“…”，省略号用 …，菜单层级用 ›，
#    并排的数值之间用 ·。
#  - 中文与拉丁字母、数字之间各留一个半角空格，包括存放数字或拉丁名称的
#    占位符两侧（例如“照片 { $id }”“在 Lightroom 中”）；全角标点两侧不留空格。
#  - 照片用“张”计数，点用“个”计数。不按数量做任何选择（没有复数形式）。
#    按词语的选择（side、colour、what、plan）保留英文的键。
#  - “Parvel”是产品名称，不翻译。
#  - Lightroom 术语采用简体中文版 Lightroom Classic 的译法：还原、历史记录、
#    虚拟副本、裁剪、蒙版、配置文件、目录、收藏夹、预览、导出、图库模块、
#    修改照片模块、文件 › 增效工具额外信息、增效工具管理器。
#  - 列表分隔符：名称、更改、警告和特写用“、”，线条、测量点和 AI 结果用“；”。
#  - 需要不断行的空格写作 U+00A0，不用 U+2007、U+2009、U+200A、U+202F。
#  - 以“-short”“-shortest”结尾的 ID 必须比不带结尾的消息更短。
#  - 网站域名写作两个 @ 之间的标记，保持原样。

## Settings › General › Language

settings-general-language = 语言
settings-general-language-caption = 除非您另行选择，窗口将使用与 Lightroom 相同的语言。
settings-general-language-automatic = 自动 — { $language }
settings-general-language-menu = 窗口语言

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear

header-settings = 设置
header-settings-tip-mac = 设置（⌘,）
header-settings-tip-other = 设置（Ctrl+,）
header-settings-tip-look = { $settings }：“{ $page }”需要查看
header-settings-tip-looks = { $settings }：“{ $first }”和“{ $second }”需要查看
header-new-chat = 新对话
header-new-chat-tip = 就 Lightroom 中选中的照片开始新对话
header-revert = 恢复
header-revert-tip = 撤销 Parvel 对这张照片所做的全部步骤
header-undo = 还原
header-undo-tip = 还原 Parvel 的上一步
header-no-photo = 没有照片
header-virtual-copy = 虚拟副本
header-taken = 拍摄于 { $date }
header-photo-id = 照片 { $id }
header-connected = 已连接到 Lightroom Classic
header-connected-short = 已连接
header-no-photo-selected = 已连接，Lightroom 中未选择照片
header-no-photo-selected-short = 未选择照片
header-connecting = 正在连接 Lightroom Classic…
header-connecting-short = 正在连接…
header-not-connected = 未连接到 Lightroom Classic
header-not-connected-short = 未连接

## Banners above the message box

chat-switch-pending = 此回答完成后将打开 { $photo }。
chat-switch-pending-photo = 照片 { $id }
chat-signed-out-why = { $why }点击“登录”将在浏览器中打开 @WEB_DOMAIN@。
chat-signed-out = 这台电脑尚未登录。点击“登录”将在浏览器中打开 @WEB_DOMAIN@。
chat-sign-in = 登录
chat-sign-up = 注册
chat-sign-up-tip = 在浏览器中打开 @WEB_DOMAIN@ 的注册页面
chat-sign-in-asking = 正在获取登录码…
chat-sign-in-open = 请在浏览器中打开 { $page }，并输入此代码：
chat-page-open = 请在浏览器中打开 { $page }。
chat-sign-in-opened = 您的浏览器已打开 { $site }。请确认其中显示的是此代码，然后批准：
chat-sign-in-waiting = 正在等待批准…
chat-sign-in-open-again = 再次打开页面
chat-cancel = 取消
chat-unreachable = 无法连接 Parvel。正在重试…
chat-ok = 好
chat-update-available = Parvel { $version } 现已推出。
chat-not-now = 以后再说
chat-download = 下载
chat-download-tip = 在浏览器中打开 @WEB_DOMAIN@ 的下载页面
chat-plugin-behind = Lightroom 中的 Parvel 增效工具比此窗口旧。请重新启动 Lightroom 以完成 Parvel 的更新。
chat-updating = 正在更新 Parvel…
chat-updating-reopens = 新版本安装完成后，Parvel 会自动重新打开。
chat-picking = 取点窗口已打开，正在标记点。
chat-picking-count = 取点窗口中已标记 { $n } 个点。
chat-picking-show = 显示
chat-picking-show-tip = 将取点窗口移到最前面
chat-picking-cancel-tip = 关闭取点窗口，并将点恢复原样
chat-picking-done = 完成
chat-picking-done-tip = 保留这些点，随下一条消息发送

## Mark points, at the left under the message box

chat-points-mark = 标记点
chat-points-waiting = { $n } 个已标记的点将随下一条消息发送
chat-points-waiting-short = 已标记 { $n } 个点
chat-points-remove = 移除已标记的点

## The empty chat: Parvel’s hello and things to try

chat-welcome-hello = 您好，我是 Parvel。请告诉我您希望这张照片呈现什么样的效果，我会在 Lightroom 中进行修改，您可以在一旁观看。
chat-welcome-abilities = 我可以调整光线和颜色，裁剪和拉直，为天空、主体或人物的眼睛创建蒙版，将照片转为黑白，或尝试其他配置文件。不知从何开始？问问我会改哪里。每一处修改都是 Lightroom“历史记录”中的一个步骤，“还原”即可撤销。
chat-welcome-try = 试试这些：
chat-suggestion-brighter = 调亮一些，再暖一点
chat-suggestion-sky = 加深天空的蓝色
chat-suggestion-subject = 让主体更突出
chat-suggestion-straighten = 拉直照片，并裁剪得紧凑一些
chat-suggestion-black-and-white = 试试黑白效果
chat-suggestion-what-would-you-change = 这张照片有哪些地方值得修改？
chat-welcome-tip = 提示：点击对话中的图像可查看大图，在图上标记点即可询问这些位置的颜色。

## The strength slider under Parvel’s latest edit

chat-strength = 强度
chat-strength-less = 弱
chat-strength-more = 强
chat-strength-tip = “{ $edit }”的强度：拖动即可调整，无需发送消息，不消耗点数

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover

chat-feedback-good = 回答很好
chat-feedback-bad = 回答不好
chat-feedback-thanks = 感谢您的反馈
chat-feedback-text-hint = 哪里出了问题？（可选）
chat-feedback-send = 发送
chat-feedback-close = 关闭

## The message box

chat-hint-signed-out = 登录后即可与 Parvel 对话
chat-hint = 让 Parvel 编辑这张照片，或询问有关它的问题
chat-hint-waiting = 正在等待照片…
chat-send = 发送
chat-stop = 停止

## Errors in the chat

chat-error-updating-itself = 此版本的 Parvel 需要更新。它正在自动更新，稍后会重新打开。
chat-error-get-credits = 获取点数
chat-error-buy-credits = 购买点数
chat-error-try-again = 重试

## Pictures in the chat

chat-thumb-tip = 点击查看大图
chat-image-missing = （图像不可用）
chat-crop-whole = 整个图像，已框出当前裁剪
chat-crop-proposal = 裁剪建议（未应用）

## Questions (a dialog over the chat)

chat-confirm-revert-title = 要撤销 Parvel 的全部步骤吗？
chat-confirm-revert-body = 这会将照片恢复到 Parvel 第一步之前的状态（共 { $steps } 步）。Lightroom 的“历史记录”中会保留记录。
chat-confirm-revert = 恢复
chat-confirm-revert-anyway-title = 仍要恢复吗？
chat-confirm-undo-anyway-title = 仍要还原吗？
chat-confirm-changed-by-hand = 自 Parvel 上一步之后，照片被手动修改过（{ $settings }）。继续操作将放弃这些修改。
chat-confirm-revert-anyway = 仍然恢复
chat-confirm-undo-anyway = 仍然还原
chat-confirm-sign-out-title = 要退出登录吗？
chat-confirm-sign-out-shared = 这台电脑使用共享令牌登录。退出登录会将令牌从这台电脑上移除；点击“登录”可重新登录。
chat-confirm-sign-out-body = 这台电脑已登录。退出登录会从这台电脑和 @WEB_DOMAIN@ 上移除此登录；点击“登录”可重新登录。
chat-confirm-sign-out-body-device = 这台电脑（{ $device }）已登录。退出登录会从这台电脑和 @WEB_DOMAIN@ 上移除此登录；点击“登录”可重新登录。
chat-confirm-sign-out-body-email = 这台电脑已以 { $email } 的身份登录。退出登录会从这台电脑和 @WEB_DOMAIN@ 上移除此登录；点击“登录”可重新登录。
chat-confirm-sign-out-body-device-email = 这台电脑（{ $device }）已以 { $email } 的身份登录。退出登录会从这台电脑和 @WEB_DOMAIN@ 上移除此登录；点击“登录”可重新登录。
chat-confirm-sign-out = 退出登录
chat-confirm-cancel = 取消

## The large view: an image of the chat open large

viewer-title-with-message = 随您的消息发送的图像
viewer-title-with-search = 随您的搜索发送的图像
viewer-title-your-points = 您标记的点
viewer-title-measured = 在此处测量
viewer-title-mark-points = 标记点
viewer-title-close-up = 特写 { $n }
viewer-title-image = 图像
viewer-back = 返回
viewer-back-tip = 返回对话（Esc）
viewer-mark-points = 标记点
viewer-mark-points-tip = 在此图像上标记点，询问这些位置的颜色
viewer-image = 图像
viewer-image-not-loaded = 无法载入图像。
viewer-overview = 整个图像的概览
viewer-zoom-fit = 适合
viewer-zoom-fit-tip = 显示整个图像（Z，或 ⌘0 / Ctrl+0）
viewer-zoom-1-tip = 图像的一个像素对应一个点，与 Parvel 测量时相同（Z）
viewer-zoom-2-tip = 两个点对应一个像素
viewer-zoom-4-tip = 四个点对应一个像素，最大倍率

## The point picker (the large view with a list of points)

picker-cancel = 取消
picker-cancel-tip = 将点恢复原样（Esc）
picker-done = 完成
picker-done-tip = 保留这些点，随下一条消息发送（Return）
picker-clear-all = 全部清除
picker-clear-all-tip = 移除所有点
picker-guidance-first = 点击照片，最多可标记 { $max } 个点。
picker-guidance-first-short = 点击照片以标记点。
picker-count = { $n } / { $max } 个点。
picker-guidance-add = { $count }点击照片可添加一个点；拖动点可移动它，点击点可移除它。
picker-guidance-add-move = { $count }点击添加，拖动点可移动它。
picker-guidance-add-short = { $count }点击添加，点击点移除。
picker-guidance-full = { $count }拖动点可移动它，点击点可移除它。
picker-guidance-full-short = { $count }点击点可移除它。
picker-empty = 各点的读数会显示在这里。点击“完成”将保留这些点，随下一条消息发送。
picker-replaces = 在此标记的点将替换另一张图像上等待发送的 { $n } 个点。
picker-no-reading = 无读数：无法读取图像
picker-remove-point = 移除点 { $n }

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)

reading-line = { $label }：L { $l } a { $a } b { $b }，sRGB { $red } { $green } { $blue }
reading-line-flagged = { $reading }（{ $flags }）
reading-flag-uneven = 不均匀
reading-flag-clipped = 已剪切
reading-flag-beyond-srgb = 超出 sRGB
reading-flag-separator = { "、" }
reading-flags = （{ $flags }）
reading-column-l = L
reading-column-a = a
reading-column-b = b
reading-column-srgb = sRGB
reading-point = 点 { $n }
reading-here = 此处
reading-measured = 已测量{ $spots }
reading-your-points = 您的{ $spots }
reading-spot-separator = { "；" }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)

status-reading-photo = 正在读取照片
status-unchanged = 自上次渲染以来没有变化；不重新渲染
status-rendering = 正在渲染照片
status-preview-out-of-date = Lightroom 的预览已过时；按原样发送
status-no-preview = Lightroom 没有这张照片的预览；未发送
status-rendering-full-size-again = 正在以全尺寸重新渲染照片，以便再次细看
status-rendered = 已从{ $source }渲染 { $width }x{ $height }，用时 { $seconds } 秒
status-rendered-converted = 已从{ $source }渲染 { $width }x{ $height }，用时 { $seconds } 秒，{ $colour }
status-rendered-from-preview = 预览（{ $width }x{ $height }）
status-rendered-from-export = 导出
status-rendered-from-export-because = 导出（预览：{ $why }）
status-rendered-colour = 已从 { $profile } 转换为 sRGB
status-computing-ai-selection = Lightroom 正在计算 AI 选区
status-rendering-to-measure = 正在渲染照片以进行测量
status-rendering-to-compare = 正在渲染照片以进行比较
status-rendering-full-size = 正在以全尺寸渲染照片
status-crop-drawn = 已在前一张图像上绘制裁剪框：{ $path }
catalog-searching = 正在搜索目录…
catalog-going-back = 正在返回搜索前显示的照片…

## The chat: one line per thing the agent did (a full line of the chat, wraps)

step-applied = 已应用“{ $name }”（{ $changes }）
step-applied-unlisted = 已应用“{ $name }”
step-changes-separator = { "、" }
step-not-applied = 未应用：{ $why }
step-not-measured = 未测量：{ $why }
step-profile-groups = 已列出配置文件组
step-profiles = 已查找与“{ $query }”匹配的配置文件
step-searched-nothing = 已搜索目录：没有匹配项
step-searched-shown = 已搜索目录：{ $n } 张照片，显示在“{ $collection }”中
step-searched-not-shown = 已搜索目录：{ $n } 张照片，未显示
step-searched = 已搜索目录
step-returned = 已返回 Lightroom 在搜索前显示的内容
step-described-search-off = 照片搜索已关闭：未读取描述
step-described-needs-purchase = 购买点数后才能使用照片搜索：未读取描述
step-described-needs-plan = 照片搜索包含在套餐中：未读取描述
step-described-this = 已读取照片搜索对这张照片的描述
step-described-photo = 已读取照片搜索对照片 { $id } 的描述
step-not-described-this = 照片搜索尚未描述这张照片
step-not-described-photo = 照片搜索尚未描述照片 { $id }
step-described = 已读取照片搜索的描述
step-looked-up = 已在 Lightroom 帮助中查找“{ $query }”
step-looked-up-nothing = 已在 Lightroom 帮助中查找“{ $query }”：没有匹配项
step-compared = 已将照片与其原始状态（Parvel 第一次编辑之前）进行比较
step-nothing-to-compare = 没有可比较的内容：Parvel 的编辑均未生效
step-looked-closer = 已仔细查看{ $view }
step-looked-closer-two = 已仔细查看{ $first }和{ $second }
step-looked-closer-separator = { "、" }
step-level = 已测量直线：{ $lines }
step-level-none = 已测量直线：未找到
step-level-separator = { "；" }
step-level-colour =
    { $colour ->
        [red] 红色
        [yellow] 黄色
        [cyan] 青色
        [magenta] 洋红色
        [lime] 亮绿色
        [orange] 橙色
       *[white] 白色
    }
step-level-is-level = { $colour }线是水平的
step-level-is-plumb = { $colour }线是垂直的
step-level-falls = { $colour }线向右下倾斜 { $degrees }°
step-level-rises = { $colour }线向右上倾斜 { $degrees }°
step-level-leans-right = { $colour }线向右倾斜 { $degrees }°
step-level-leans-left = { $colour }线向左倾斜 { $degrees }°

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)

caption-with-your-message = 随您的消息发送
caption-sent-with-search = 随您的搜索发送
caption-after = “{ $name }”之后
caption-after-an-apply = 应用一项编辑之后
caption-original = Parvel 第一次编辑之前
caption-now = 现在
caption-closer = “{ $label }”（{ $zoom }%）
caption-level = 测得的直线，每条旁边附有一条水平或垂直的虚线
caption-after-undo = 还原之后
caption-after-revert = 恢复之后
caption-photo-now = 照片的当前状态

## The chat: notes (a full line of the chat, wraps)

note-undid = 已还原{ $names }。
note-undid-name = “{ $name }”
note-names-separator = { "、" }
note-reverted = 已撤销 Parvel 的全部步骤（{ $names }）。
note-switched = 已将此对话切换到 { $photo }。
note-not-saving-disk-full = 您的磁盘已满，因此此对话未被保存。编辑可以继续；请释放一些空间，以便保存之后的对话。
note-not-saving = 此对话无法保存，下次将不会出现在这里。编辑可以继续。
note-undo-not-saved-disk-full = 您的磁盘已满，Parvel 无法保存此编辑的还原信息，因此没有进行此编辑。请释放一些空间后重试。
note-undo-not-saved = Parvel 无法保存此编辑的还原信息，因此没有进行此编辑。请重试。
note-journal-damaged = Parvel 对这张照片的还原记录已损坏，现已重置。Lightroom 的“历史记录”中仍保留每一步。
note-hand-edit = 在此编辑之后，您在 Lightroom 中修改了照片，因此无法在这里更改其强度。
note-render-stale = Lightroom 中这张照片的预览已过时，因此 Parvel 会对其进行精确渲染，每次都会在照片的“历史记录”中添加一个“导出”步骤。在 Lightroom 中选择另一张照片，再重新选择这张照片，即可解决此问题。
note-preview-blank = Lightroom 中这张照片的预览是空白的，因此 Parvel 会自行渲染照片，每次都会在照片的“历史记录”中添加一个“导出”步骤。要修复 Lightroom 的预览，请在图库模块中选择“图库 › 预览 › 构建标准大小的预览”。
note-low-disk-renders = 您的磁盘“{ $drive }”快满了（剩余 { $free }）。在有更多空间之前，Lightroom 无法为您的照片生成预览：请释放一些空间。
note-low-disk = 您的磁盘“{ $drive }”快满了（剩余 { $free }）。Lightroom 需要空间来为您的照片生成预览：请在编辑前释放一些空间。
disk-size-megabytes = { $size } MB
disk-size-gigabytes = { $size } GB
note-analysis-kept =
    Lightroom 在照片上保留了{ $what ->
        [upright] “Upright”
        [lens-profile] “镜头配置文件”
       *[both] “Upright”和“镜头配置文件”
    }的分析数据（无法从 Lightroom 外部删除）；该设置已重新关闭，画面没有变化，已与之前的渲染核对。
note-ai-elsewhere = 在计算此蒙版时，Lightroom 还更新了照片上的其他 AI 结果：{ $results }。
note-ai-elsewhere-separator = { "；" }
note-points-unmeasured = 您标记的 { $n } 个点未发送：无法测量（{ $error }）。请在最新的图像上重新放置。
note-points-image-too-old = 您标记的 { $n } 个点未发送：放置点时所用的图像太旧，无法确认点是否仍指向相同的位置。请在最新的图像上重新放置。
note-points-framing-changed = 您标记的 { $n } 个点未发送：放置点之后，照片的构图已更改（裁剪、变换或方向）。请在最新的图像上重新放置。

## The chat: how a turn ended without an answer (a full line of the chat, wraps)

ended-call-cap = 已在此停止：一条消息只能执行有限的步骤。请再发送一条消息以继续。
ended-cancelled = 已停止
ended-refused = Parvel 无法帮您做这件事：{ $explanation }
ended-refused-plain = Parvel 无法帮您做这件事。
ended-truncated = 回答在完成前被截断了。请重试，或一次少问一些。
ended-server-failed = 已停止：出现了问题。
ended-failed = 已停止：{ $why }
ended-out-of-credits = 已停止：您的点数已用完。
ended-out-of-credits-buy = 已停止：您的点数已用完。请在 { $url } 购买点数
ended-paused-limit-buy = 已停止：自动充值已达到本月上限。请在 { $url } 购买点数
ended-card-declined-buy = 已停止：您的银行卡被拒，点数未能充值。请在 { $url } 购买点数
ended-reload-pending = 已停止：点数正在到账；请稍后重试。
ended-out-of-credits-plan = 已停止：您的点数已用完。请在 { $url } 选择套餐或升级

### Errors, the account, credits and billing.

## Errors: a red row in the chat (with Try again where it helps), or the line under the header when Lightroom cannot be reached. Whole sentences; the row wraps

error-ai-update-pending = Lightroom 没有这张照片可用的预览，而精确渲染会使 Lightroom 先要求更新照片的 AI 编辑。请使用修改照片模块工具条末端的旋转箭头更新它们，或在 Lightroom 中选择另一张照片，再重新选择这张照片，然后重试。
error-unreachable = 暂时无法连接 Parvel。请检查您的网络连接，然后重试。
error-server-slow = Parvel 未能及时响应。请检查您的网络连接，然后重试。
error-call-in-progress = Parvel 仍在处理您的上一个请求。请过一分钟再试。
error-unsupported-client = 此版本的 Parvel 需要更新。
error-out-of-credits = 您的点数已用完。请在 @WEB_DOMAIN@ 上选择套餐或升级，然后重试。
error-not-signed-in = 这台电脑尚未登录。请登录，然后重试。
error-busy = Parvel 目前很忙。请过一分钟再试。
error-sign-in-unchecked = Parvel 暂时无法验证您的登录。请过一分钟再试。
error-cannot-take = Parvel 无法接受该请求。请开始新对话，或一次少问一些。
error-server-failed = Parvel 服务器端出现了问题。请稍后重试。
error-crashed = Parvel 内部出现了问题。请重试，或开始新对话。
error-disk-full = 您的磁盘已满。请释放一些空间，然后重试。
error-low-disk = 您的磁盘“{ $drive }”快满了（剩余 { $free }）。在有更多空间之前，Lightroom 无法为您的照片生成预览：请释放一些空间，然后重试。
error-window-behind = 此版本的 Parvel 比 Lightroom 中的增效工具旧，需要更新。
error-restart-lightroom = 请重新启动 Lightroom 以完成 Parvel 的更新。
error-no-bridge = Lightroom Classic 未运行，或 Parvel 增效工具未启用。
error-not-answering = Lightroom 中的 Parvel 增效工具没有响应。如果 Lightroom 正忙，请稍候；否则请重新载入增效工具（文件 › 增效工具管理器）。
error-no-target-photo = Lightroom 中未选择照片。请选择一张照片，然后重试。
error-could-not-read = 无法读取照片。请确保 Lightroom Classic 正在运行、已选择一张照片，并且您位于修改照片模块中。
error-original-missing = Lightroom 找不到这张照片的原始文件，因此 Parvel 无法查看或编辑它。如果文件位于未连接的驱动器上，请连接该驱动器；或者构建智能预览（图库 › 预览 › 构建智能预览），无需原始文件即可编辑。
error-lightroom = Lightroom 无法完成所请求的操作：{ $detail }
error-other = 出现了问题：{ $detail }
error-stale-image = Lightroom 中这张照片的图像已过时，Parvel 无法对其进行精确渲染。请在 Lightroom 中选择另一张照片，再重新选择这张照片，然后重试。
error-stale-image-ai = Lightroom 中这张照片的图像已过时，而精确渲染会使 Lightroom 先要求更新照片的 AI 编辑。请在 Lightroom 中选择另一张照片，再重新选择这张照片，然后重试。更新 AI 编辑（修改照片模块工具条末端的旋转箭头）也能让 Parvel 进行精确渲染。
error-other-photo = Lightroom 打开了另一个目录，因此此对话的照片不在其中。请选择一张照片以继续。
error-updating-itself = Parvel 正在自动更新，稍后会重新打开。
error-needs-update = 此版本的 Parvel 需要更新。点击“下载”将打开 @WEB_DOMAIN@，您可以在那里获取最新版本。
error-signed-out-by-server = Parvel 的服务器已将这台电脑退出登录。
error-snapshot-failed = 无法获取用于标记点的照片图像。{ $error }
error-strength-failed = 无法更改强度：{ $error }
error-undo-failed = 无法还原：{ $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)

state-waiting = 正在等待 Parvel… { $seconds } 秒
state-opening = 正在打开照片…
state-restoring = 正在恢复照片…
state-rendering = 正在从 Lightroom 获取照片…
state-stopping = 正在停止…
state-starting = 正在开始…
state-thinking = 正在思考…
state-writing = 正在撰写…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own

state-server-tag-dev-host = 开发版 · { $host }
state-server-tag-dev = 开发
state-server-tag-dev-tip = 开发版本：设置位于“{ $folder }”，服务器为 { $server }
state-server-tag-other-tip = 服务器 { $server }，并非此版本自带的服务器（{ $default }）

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)

credits-footer-dollars = 此窗口中 { $dollars }
credits-footer-spent = 此窗口中 { $spent } 点
credits-footer-used = 已用 { $spent } 点
credits-footer-spent-left = 此窗口中 { $spent } 点 · 剩余 { $left } 点
credits-footer-left = 剩余 { $left } 点
credits-footer-balance = { $left } 点

## The footer credits’ tooltip

credits-tip-auto-reload = 自动充值：{ $auto_reload }。
credits-tip-plan-until = { $plan } 套餐。本月点数的有效期至 { $day }。
credits-tip-plan = { $plan } 套餐。
credits-tip-no-plan-until = 尚无套餐：请在 { $site } 上选择一个。本月点数的有效期至 { $day }。
credits-tip-no-plan = 尚无套餐：请在 { $site } 上选择一个。

## Settings › Account: the account’s facts, label and value (labels about 14 characters)

account-row-signed-in = 登录时间
account-row-email = 电子邮件
account-row-device = 设备
account-row-plan = 套餐
account-row-credits = 点数
account-row-auto-reload = 自动充值
account-row-month-ends = 本月截止日
account-row-version = 版本
account-shared-token = 使用共享令牌（无账户）
account-plan-none = 暂无
account-credits-left = 剩余 { $credits } 点

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)

account-signed-in-just-now = 刚刚
account-signed-in-minutes = { $n } 分钟前
account-signed-in-hours = { $n } 小时前
account-signed-in-days = { $n } 天前
account-signed-in-on = 于 { $day }

## Notes about signing in and out, above the message box until dismissed

account-signed-in = 已登录。
account-signed-in-as = 已以 { $email } 的身份登录。
account-signed-in-warning = 已登录。{ $warning }
account-signed-in-as-warning = 已以 { $email } 的身份登录。{ $warning }
account-not-saved = 无法保存登录信息（{ $error }）；登录状态将保持到 Parvel 关闭为止。
account-nowhere-to-save = 无法保存登录信息（Parvel 在此处没有设置文件夹）；登录状态将保持到 Parvel 关闭为止。
account-server-refuses = Parvel 的服务器（{ $server }）不接受来自 { $web } 的登录。
account-not-removed = 无法从 { $error } 中移除登录信息。
account-sign-in-unreachable = 无法连接 @WEB_DOMAIN@（{ $why }）。
account-sign-in-expired = 登录码在获得批准前已过期。请重新登录以获取新的登录码。
account-sign-in-denied = 登录未获批准。
account-sign-in-invalid = 登录码未被接受。请重新登录以获取新的登录码。
account-sign-in-too-many = 此地址请求的登录码过多；请在 { $minutes } 分钟后重试。
account-sign-in-too-many-later = 此地址请求的登录码过多；请稍后重试。
account-sign-in-failed = 登录失败：{ $why }。
account-sign-in-cancelled = 登录已取消。
account-site-unreachable = 无法连接网站
account-not-revoked = 此登录在 @WEB_DOMAIN@ 上未被撤销（{ $why }）：在您于 { $page } 将这台电脑退出登录之前，它仍然有效。
account-signed-out-problems = 已在此处退出登录。{ $problems }

## Money and credit packs (credits bought in packs, with auto-reload)

billing-money-cents = { $cents } 美分
billing-auto-reload-on = 开启：低于 { $threshold } 点时充值 { $reload }，本月已充值 { $reloaded }，上限 { $limit }
billing-auto-reload-paused = 已暂停：已达到本月 { $limit } 的上限
billing-auto-reload-declined = 银行卡被拒
billing-auto-reload-off = 关闭

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words

billing-out-of-credits = 您的点数已用完。
billing-limit-reached-amount = 自动充值已达到本月 { $limit } 的上限。
billing-limit-reached = 自动充值已达到本月上限。
billing-card-declined = 您的银行卡被拒，点数未能充值。
billing-reload-pending = 点数正在到账；请稍后重试。
billing-buy-then-try = { $sentence }点击“购买点数”将打开 { $site }，购买后请重试。
billing-buy = { $sentence }点击“购买点数”将打开 { $site }。
billing-plans-chat =
    { $plan ->
        [none] 您的点数已用完。点击“获取点数”将打开 { $site }，您可以在那里选择套餐。然后请重试。
        [plan] 您已用完本月的点数。点击“获取点数”将打开 { $site }，您可以在那里升级，立即获得更多点数。然后请重试。
       *[unknown] 您的点数已用完。点击“获取点数”将打开 { $site }，您可以在那里选择套餐或升级。然后请重试。
    }
billing-plans-note =
    { $plan ->
        [none] 您的点数已用完。点击“获取点数”将打开 { $site }，您可以在那里选择套餐。
        [plan] 您已用完本月的点数。点击“获取点数”将打开 { $site }，您可以在那里升级，立即获得更多点数。
       *[unknown] 您的点数已用完。点击“获取点数”将打开 { $site }，您可以在那里选择套餐或升级。
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)

billing-row-price = 价格
billing-row-catalog = 此目录
billing-row-credits = 您的点数
billing-per-thousand = 每 { $photos } 张照片约 { $credits } 点（约 { $price }）。
billing-catalog-not-counted = 未统计：Lightroom Classic 未打开。
billing-catalog-counting = 正在统计照片…
billing-catalog-none = 尚无照片。
billing-catalog-all-free = { $photos } 张照片，全部在免费索引范围内。
billing-catalog-photos = { $photos } 张照片。
billing-catalog-beyond = { $photos } 张照片，其中 { $paid } 张超出免费索引：约 { $credits } 点（约 { $price }）。
billing-catalog-cost = { $photos } 张照片：约 { $credits } 点（约 { $price }）。
billing-credits-enough = { $have } 点，足够索引此目录。
billing-credits-reloads = { $have } 点。开启自动充值后，约需充值 { $reloads } 次，每次 { $reload }。
billing-credits-pauses-limit = { $have } 点。此目录约需充值 { $needed } 次；上限为每月 { $limit }，因此索引将在约 { $photos } 张照片处暂停，直到您恢复自动充值。
billing-credits-pauses-left = { $have } 点。此目录约需充值 { $needed } 次；本月还可充值 { $left } 次，因此索引将在约 { $photos } 张照片处暂停，直到您恢复自动充值。
billing-credits-keeps = { $have } 点。索引会保留 { $keep } 点用于编辑，因此要等您购买更多点数后才会继续。
billing-credits-covers = { $have } 点，足够索引约 { $photos } 张照片。之后索引将暂停并保留 { $keep } 点用于编辑，直到您购买更多点数。
billing-start-indexing = 开始索引
billing-start-indexing-price = 开始索引，约 { $price }

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)

search-time-under-minute = 不到一分钟
search-time-minutes = 约 { $n } 分钟
search-time-hours = 约 { $n } 小时
search-time-days = 约 { $n } 天

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)

search-sentence-off = 照片搜索已关闭。
search-sentence-not-signed-in = 这台电脑登录后才会开始索引。
search-sentence-no-catalog = 正在等待 Lightroom Classic。
search-sentence-updating = Parvel 更新后正在更新索引。这只需一分钟左右，仅此一次。
search-sentence-crashed = 索引因内部错误而停止。将在一分钟后重新开始。
search-sentence-crashed-stopped = 索引因内部错误而停止。将在下次打开 Parvel 时重新开始。
search-sentence-scanning = 正在读取您的目录。之后开始索引。
search-sentence-indexing = 正在后台索引。
search-sentence-up-to-date = 已是最新。
search-sentence-needs-plan = 已暂停：照片搜索包含在套餐中。
search-sentence-needs-purchase = 已暂停：购买点数后才能使用照片搜索。
search-sentence-paused-battery = 使用电池供电期间已暂停。
search-sentence-paused-agent-turn = Parvel 工作期间已暂停。
search-sentence-paused-point-picker = 您标记点期间已暂停。
search-sentence-paused-lightroom-busy = Lightroom 正忙于自身的任务，已暂停；每隔几分钟会重新检查。
search-sentence-paused-lightroom-closed = 已暂停，直到 Lightroom Classic 打开。
search-sentence-paused-by-you = 已由您暂停。
search-sentence-paused-server = 暂停片刻：Parvel 正忙。
search-sentence-paused-low-disk = 磁盘快满了，已暂停。
search-sentence-paused-lightroom-memory = Lightroom 占用了大量内存，已暂停（重新启动 Lightroom 即可释放内存）。
search-sentence-paused-window-closed = 此窗口关闭期间已暂停。
search-sentence-free-index-used = 您的免费索引已用完。
search-sentence-free-index-other-catalog = 您的免费索引正用于另一个目录。
search-sentence-no-credits = 已暂停：您的点数已用完。
search-sentence-disk-full = 已停止：您的磁盘已满。请释放一些空间；索引会自动继续。
search-sentence-rebuilding = 照片索引已损坏，正在根据 Parvel 的副本重建。
search-sentence-credits-kept = 已暂停：索引会保留 { $n } 点用于编辑。

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)

search-waiting = { $n } 张照片尚未索引；为其建立索引约需 { $credits } 点。

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)

search-free-not-started-limit = 未开始（最多 { $n } 张照片）
search-free-not-started = 未开始
search-free-used-of = 已用 { $used } 张，共 { $n } 张
search-free-this-catalog = 正用于此目录
search-free-used = 已用完
search-free-other-catalog = 正用于另一个目录
search-free-none = 此账户没有免费索引

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)

search-footer-crashed = 照片搜索因错误而停止
search-footer-crashed-short = 搜索已停止
search-footer-sign-in = 照片搜索：登录后开始索引
search-footer-sign-in-short = 登录以索引
search-footer-restart = 照片搜索：请重新启动 Lightroom
search-footer-restart-short = 重启 Lightroom
search-footer-waiting-lightroom = 照片搜索：正在等待 Lightroom
search-footer-waiting-lightroom-short = 等待 Lightroom
search-footer-updating = 照片搜索：正在更新索引…
search-footer-updating-short = 正在更新索引…
search-footer-scanning = 正在读取目录 { $seen }/{ $total }
search-footer-scanning-percent = 正在读取目录 { $percent }
search-footer-scanning-short = 读取 { $percent }
search-footer-scanning-shortest = { $percent }
search-footer-indexing = 正在索引照片 { $indexed }/{ $total }
search-footer-indexing-short = 索引 { $indexed }/{ $total }
search-footer-indexing-percent = 索引 { $percent }
search-footer-indexing-shortest = { $percent }
search-footer-waiting = 正在等待 { $n } 张照片的描述
search-footer-waiting-short = 等待 { $n } 张
search-footer-failed = { $n } 张照片无法索引
search-footer-failed-short = { $n } 张未索引
search-footer-paused = 索引已暂停：{ $reason }
search-footer-paused-short = 已暂停：{ $reason }
search-footer-paused-shortest = 已暂停
search-footer-free-used = 免费索引已用完：{ $n } 张照片等待中
search-footer-free-used-short = 免费索引已用完
search-footer-free-other-catalog = 免费索引正用于另一个目录
search-footer-free-other-catalog-short = 免费索引使用中
search-footer-credits-low = 索引已暂停：点数不足
search-footer-credits-low-short = 点数不足
search-footer-out-of-credits = 索引已暂停：点数已用完
search-footer-out-of-credits-short = 点数已用完
search-footer-disk-full = 索引已停止：磁盘已满
search-footer-disk-full-short = 磁盘已满
search-footer-rebuilding = 正在重建照片索引
search-footer-rebuilding-short = 正在重建

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)

search-pause-short-battery = 使用电池供电
search-pause-short-agent-turn = Parvel 正在工作
search-pause-short-point-picker = 正在标记点
search-pause-short-lightroom-busy = Lightroom 正忙
search-pause-short-lightroom-closed = Lightroom 已关闭
search-pause-short-by-you = 由您暂停
search-pause-short-server = Parvel 正忙
search-pause-short-low-disk = 磁盘快满了
search-pause-short-lightroom-memory = 请重启 Lightroom
search-pause-short-window-closed = 窗口已关闭
search-pause-short-needs-plan = 需要套餐
search-pause-short-needs-purchase = 请购买点数

## Photo search: the footer line’s tooltip

search-footer-tip = 照片搜索：索引的进展及其设置
search-footer-tip-words = 照片搜索：{ $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)

search-list-off = 关
search-list-on = 开
search-list-crashed = 因错误而停止
search-list-needs-credits = 需要点数
search-list-needs-plan = 需要套餐
search-list-paused = 已暂停
search-list-waits-sign-in = 等待登录
search-list-restart = 重启 Lightroom
search-list-waits-lightroom = 等待 Lightroom
search-list-updating = 正在更新索引
search-list-reading = 正在读取目录
search-list-up-to-date = 已是最新
search-list-indexed = 已索引 { $percent }
search-list-up-to-date-failed = 已是最新，{ $n } 张失败
search-list-paused-battery = 使用电池，已暂停
search-list-paused-low-disk = 已暂停：磁盘快满了
search-list-free-used = 免费索引已用完
search-list-free-in-use = 免费索引使用中
search-list-credits-low = 点数不足
search-list-out-of-credits = 点数已用完
search-list-disk-full = 磁盘已满
search-list-rebuilding = 正在重建索引

## Settings › Photo search while off: the enable page

search-enable-sentence = 在对话中按内容查找目录中的任何照片，例如“灰猫的照片”。为此，Parvel 会先为目录建立索引。
search-enable-sent = 发送的内容
search-enable-sent-words = 此目录中每张照片的小尺寸预览。
search-enable-goes = 发送到哪里
search-enable-goes-words = 发送到 Parvel 的服务器，再发送给 AI 服务提供商，后者在描述完成后即将其删除。
search-enable-kept = 保留的内容
search-enable-kept-words = 在您拥有账户期间，描述保存在我们的服务器上（每张预览在描述完成后即从服务器上删除）；索引保存在这台电脑上。
search-enable-included = 免费额度
search-enable-included-words = 每个账户可免费为最多 10 万张照片建立一次索引。
search-enable-runs = 运行时间
search-enable-runs-words = 在 Lightroom Classic 和此窗口打开期间于后台运行。
search-needs-plan-line = 照片搜索包含在套餐中。
search-needs-purchase-line = 购买点数后即可使用照片搜索。
search-turn-on = 开启
search-turn-on-tip = 开启照片搜索，并开始为此目录建立索引
search-start-indexing = 开始索引
search-start-indexing-waits-tip = 需等待 Lightroom Classic 统计完此目录中的照片
search-start-indexing-tip = 开启照片搜索，并开始为此目录建立索引；超出免费索引的照片将消耗您的点数
search-subscribe = 订阅
search-subscribe-tip = 打开 @WEB_DOMAIN@ 上的套餐页面：Basic 和 Pro 每种套餐都包含照片搜索
search-buy-credits = 购买点数
search-buy-credits-tip = 打开您在 @WEB_DOMAIN@ 上的账户，您可以在那里购买点数

## Settings › Photo search while on

search-switch = 照片搜索
search-switch-caption = 在对话中按内容查找任何照片。
search-switch-tip = 关闭后将停止索引和搜索；索引会保留，以便您再次开启时使用
search-this-catalog = 此目录
search-rendering-previews = 正在渲染预览：Lightroom 正在为没有预览的照片生成预览（这是较慢的部分）。
search-runs-while = 索引在此窗口和 Lightroom Classic 打开期间运行；窗口可以收起。
search-resume = 继续
search-resume-tip = 继续索引
search-pause = 暂停
search-pause-tip = 暂停索引
search-row-catalog = 目录
search-row-to-send = 待发送
search-row-being-described = 正在描述
search-row-time-left = 剩余时间
search-catalog-photos = { $n } 张照片
search-catalog-photos-videos = { $n } 张照片（未包括 { $videos } 个视频）
search-progress-reading = 正在读取目录：{ $seen }/{ $total }
search-progress-indexed = 已索引 { $indexed }/{ $total } 张照片
search-failed = { $n } 张照片无法索引
search-failed-caption = Lightroom 未提供预览，或 Parvel 无法描述照片。一周后会再次尝试。
search-retry = 立即重试
search-retry-tip = 立即重新生成并发送这些照片的预览
search-indexing = 索引
search-speed = 速度
search-speed-gentle = 温和
search-speed-normal = 正常
search-speed-fast = 快速
search-speed-gentle-caption = 缓慢索引，几乎把全部时间留给 Lightroom 和这台电脑。
search-speed-normal-caption = 在您工作时以稳定的速度索引。
search-speed-fast-caption = 以 Lightroom 生成预览的最快速度索引；在此期间 Lightroom 可能会变慢。
search-pause-on-battery = 使用电池供电时暂停
search-pause-on-battery-caption = 这台电脑使用电池供电时，索引会暂停等待。
search-lapsed = 照片搜索现在需要套餐。已索引的照片会保留在这台电脑上；订阅后即可继续索引和搜索。
search-lapsed-packs = 照片搜索现在需要点数。已索引的照片会保留在这台电脑上；购买点数后即可继续索引和搜索。

## Settings › Photo search: indexing with credits

search-credits = 使用点数索引
search-get-credits = 获取点数
search-get-credits-tip = 打开您在 @WEB_DOMAIN@ 上的账户，您可以在那里选择套餐或升级
search-credits-caption-packs = 免费索引未涵盖的照片将使用您的点数进行索引，每 { $thousand } 张照片约 { $credits } 点（约 { $price }）。索引会保留 { $kept } 点用于编辑。
search-keep-indexing-priced = 继续使用点数索引，约 { $price }
search-keep-indexing-priced-tip = 使用您的点数为免费索引未涵盖的照片建立索引
search-stop-indexing-credits = 停止使用点数索引
search-stop-indexing-credits-tip = 免费索引未涵盖的照片将等待，直到您再次开始使用点数索引
search-keep-indexing = 继续使用点数索引
search-keep-indexing-caption = 免费索引未涵盖的照片将使用您的点数进行索引，每 { $thousand } 张照片约 { $credits } 点。
search-cents = { $n } 美分

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer

settings-back = 返回
settings-back-tip = 返回所有设置（Esc）
settings-close = 关闭
settings-close-tip-esc = 关闭设置（Esc）
settings-close-tip = 关闭设置
settings-page-list = 设置
settings-page-general = 通用
settings-page-window = 窗口
settings-page-search = 照片搜索
settings-page-account = 账户
settings-footer-version = Parvel { $version }
settings-footer-quit = 退出 Parvel
settings-footer-quit-tip = 在 Lightroom 中选择“文件 › 增效工具额外信息 › { $item }”可再次打开它

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)

settings-list-general-with-lightroom = 随 Lightroom Classic 打开
settings-list-general-by-hand = 从“增效工具额外信息”打开
settings-list-window-overlay =
    { $side ->
        [left] 覆盖 Lightroom 的面板，左侧
       *[right] 覆盖 Lightroom 的面板，右侧
    }
settings-list-window-sidecar =
    { $side ->
        [left] 在 Lightroom 旁边，左侧
       *[right] 在 Lightroom 旁边，右侧
    }
settings-list-window-free = 独立窗口
settings-list-account-credits = 剩余 { $credits } 点
settings-list-account-signed-in = 已登录
settings-list-account-signing-in = 正在登录…
settings-list-account-checking = 正在检查…
settings-list-account-unreachable = 无法连接 Parvel
settings-list-account-open = 无需登录
settings-list-account-signed-out = 未登录

## Settings › General

settings-general-starting = 启动
settings-general-open-with-lightroom = 随 Lightroom Classic 打开
settings-general-open-with-lightroom-caption = 以标签形式停靠在 Lightroom 边缘，直到您点击它。
settings-general-open-with-lightroom-tip = 开：下次启动 Lightroom 时，增效工具会将 Parvel 作为标签打开在 Lightroom 边缘。关：只有在 Lightroom 中选择“文件 › 增效工具额外信息 › { $item }”才能打开它。
settings-general-open-with-lightroom-tip-dev = 开：下次启动 Lightroom 时，开发版增效工具会将开发版应用作为标签打开在 Lightroom 边缘。关：只有在 Lightroom 中选择“文件 › 增效工具额外信息 › { $item }”才能打开它。
settings-general-updates = 更新
settings-general-privacy = 隐私
settings-general-send-reports = 发送错误报告
settings-general-send-reports-caption = 仅发送出错的内容和版本号，绝不发送您的照片或对话。

## Settings › General › Updates: the two switches and the line under each

updater-check = 检查新版本
updater-install = 自动安装更新
updater-switch-failed = 无法保存此设置。请重试。
updater-install-development = 仅限已安装的 Parvel。
updater-env-off = 此处已由 ZIV_TANDEL_UPDATE_CHECK 关闭。
updater-install-no-updater = 此副本没有更新程序：新版本会在这里提供下载。
updater-install-check-off = 需要开启“检查新版本”。
updater-install-offered = 新版本会在这里提供下载。
updater-install-fallback = 在更新程序恢复正常之前，新版本会在这里提供下载。
updater-install-os-too-old = 最新版本需要比这台电脑更新的系统。
updater-install-silent = 新版本会在窗口关闭时自动安装。
updater-check-development-on = 此开发版本已开启（ZIV_TANDEL_UPDATE_CHECK=on）。
updater-check-development = 开发版本：不会自动更新。
updater-check-env-on = 此处已由 ZIV_TANDEL_UPDATE_CHECK 开启。
updater-check-on = Parvel 会在 @WEB_DOMAIN@ 上查找新版本。
updater-check-off = Parvel 不会查找新版本。

## Settings › Account

settings-account-signed-out = 未登录
settings-account-sign-in-to-start = 登录后即可开始编辑。
settings-account-sign-in = 登录
settings-account-sign-in-tip = 在浏览器中打开 @WEB_DOMAIN@，并附上待批准的代码
settings-account-sign-up = 注册
settings-account-sign-up-tip = 在浏览器中打开 @WEB_DOMAIN@ 的注册页面
settings-account-both-open = 两者都会在浏览器中打开 @WEB_DOMAIN@。
settings-account-signing-in = 正在登录…
settings-account-check-code = 请确认浏览器中显示的是 { $code }，然后在那里批准。
settings-account-asking-code = 正在向 @WEB_DOMAIN@ 获取登录码…
settings-account-cancel = 取消
settings-account-checking = 正在检查登录…
settings-account-unreachable = 暂时无法连接 Parvel
settings-account-unreachable-retry = 几秒后重试…
settings-account-open = 无需登录
settings-account-open-caption = 此服务器允许这台电脑无需账户即可使用。
settings-account-signed-in = 已登录
settings-account-device-since = { $device }，{ $when }登录
settings-account-since = { $when }登录
settings-account-credits = 点数
settings-account-credits-left = 剩余 { $credits } 点
settings-account-buy-credits = 购买点数
settings-account-buy-credits-tip = 您在 @WEB_DOMAIN@ 上的账户：购买点数、设置自动充值及查看账单
settings-account-get-credits = 获取点数
settings-account-get-credits-tip = 您在 @WEB_DOMAIN@ 上的账户，可选择套餐或升级
settings-account-account = 账户
settings-account-account-tip = 您在 @WEB_DOMAIN@ 上的账户：套餐、点数和账单
settings-account-devices = 设备
settings-account-devices-tip = 登录到您账户的电脑，在 @WEB_DOMAIN@ 上查看
settings-account-sign-out-caption = 退出登录会将这台电脑从您的账户中移除。
settings-account-sign-out = 退出登录

## Settings › Window: where the window sits

settings-window-where = 位置
settings-window-tile-sidecar = 旁边
settings-window-tile-overlay = 覆盖面板
settings-window-tile-free = 独立
settings-window-tile-sidecar-tip = 在 Lightroom 窗口旁边，与其面板等高
settings-window-tile-overlay-tip = 在 Lightroom 窗口内，覆盖该侧的面板栏
settings-window-tile-free-tip = 由您自行放置的窗口
settings-window-caption = { $meaning }{ $then }
settings-window-means-sidecar =
    { $side ->
        [left] 位于 Lightroom 窗口的左侧，不占用其空间。
       *[right] 位于 Lightroom 窗口的右侧，不占用其空间。
    }
settings-window-means-overlay =
    { $side ->
        [left] 覆盖 Lightroom 左侧的面板栏。
       *[right] 覆盖 Lightroom 右侧的面板栏。
    }
settings-window-means-free = 一个可随意移动的独立窗口。
settings-window-other-side =
    { $side ->
        [left] 位于 Lightroom 窗口的左侧：其右侧没有空间。拖动此窗口的外侧边缘可更改宽度。
       *[right] 位于 Lightroom 窗口的右侧：其左侧没有空间。拖动此窗口的外侧边缘可更改宽度。
    }
settings-window-drag = 拖动其外侧边缘可更改宽度。
settings-window-click-collapses = 在 Lightroom 中点击，它就会收起为标签。
settings-window-covers-for-now = 暂时覆盖 Lightroom 的面板：Lightroom 处于全屏模式，或其旁边没有空间。
settings-window-over-full-screen = Lightroom 全屏时覆盖在其面板上。
settings-window-close-becomes-tab = 在 Lightroom 打开时关闭此窗口，它会变成 Lightroom 边缘的标签。
settings-window-free-for-now = 暂时为独立窗口。
settings-window-tab-needs-permission = 要变成 Lightroom 边缘的标签，需要“辅助功能”权限。
settings-window-needs-permission = 这需要“辅助功能”权限；在此之前它是独立窗口。
settings-window-waiting = Lightroom Classic 未打开：打开后即会停靠。
settings-window-hidden = Lightroom 的窗口隐藏时，它也会隐藏。
settings-window-side = 侧边
settings-window-side-caption = 它位于 Lightroom 窗口的哪一侧，以及其标签在哪一侧等待。
settings-window-side-left = 左
settings-window-side-right = 右
settings-window-height = 高度
settings-window-height-free = 独立窗口会保持您设定的大小。
settings-window-height-custom = 由您设定的上下边缘。
settings-window-height-panels = 与 Lightroom 的面板栏等高。
settings-window-height-custom-waits = 由您设定的上下边缘，需在 Parvel 停靠在 Lightroom Classic 旁时更改。
settings-window-height-panels-waits = 与 Lightroom 的面板栏等高。“自定”需在 Parvel 停靠在 Lightroom Classic 旁时设置。
settings-window-height-choice-panels = Lightroom 面板
settings-window-height-choice-panels-short = 面板
settings-window-height-choice-panels-tip = 与 Lightroom 的面板栏等高
settings-window-height-choice-custom = 自定
settings-window-calibrate = 校准…
settings-window-calibrate-tip = 拖动窗口的边缘来设置顶部和底部
settings-window-collapse = 点击 Lightroom 时收起
settings-window-collapse-over = 按 Esc 或点击标签可随时收起。
settings-window-collapse-free = 仅适用于覆盖面板时。独立窗口可用 Esc 或其关闭按钮收起。
settings-window-collapse-beside = 仅适用于覆盖面板时。在此位置可用 Esc 或标签收起。

## The dock’s banners above the message box

dock-open-item = 打开 Parvel
dock-open-item-dev = 打开 Parvel Dev
dock-permission = 要停靠在 Lightroom Classic 旁边，Parvel 需要“辅助功能”权限：请在“系统设置 › 隐私与安全性 › 辅助功能”中开启 Parvel。在此之前它是独立窗口。
dock-permission-open = 打开系统设置
dock-permission-free = 使用独立窗口
dock-permission-not-now = 以后再说
dock-permission-not-now-tip = 暂时隐藏 Parvel。在 Lightroom 中选择“文件 › 增效工具额外信息 › { $item }”可再次显示
dock-closed = Lightroom Classic 已关闭。它再次打开时，Parvel 会重新停靠在其旁边。
dock-closed-ok = 好
dock-calibrating = 拖动此窗口的上下边缘，使其与 Lightroom 的面板对齐。
dock-calibrating-done = 完成
dock-calibrating-reset = 重置
dock-calibrating-reset-tip = 重新跟随 Lightroom 的面板

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)

tab-collapse = 收起为 Lightroom 边缘的标签（Esc）
tab-show-working = 显示 Parvel（工作中…）
tab-show-unread = 显示 Parvel（新回复）
tab-show = 显示 Parvel
