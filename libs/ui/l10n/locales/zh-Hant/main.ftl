# Parvel 的聊天視窗：繁體中文（台灣）訊息。
#
# 本檔逐則翻譯英文目錄，訊息的順序與區段註解皆與英文相同。各訊息的
# 顯示位置、可用寬度、變數與 Lightroom 用語，請參閱英文目錄的註解。
#
# 風格：
#  - 稱呼使用者為「您」。
#  - 引號用「」，書名或引號內再引用用『』；省略號用 …；選單層級用 ›；
#    並列數值之間用 ·。
#  - 標點一律全形（，。：；？！（））。
#  - 拉丁字母的詞（Parvel、Lightroom、sRGB 等）與數字前後各留一個半形
#    空格，緊鄰全形標點時則不加。「Parvel」不翻譯。
#  - 相片以「N 張相片」計數；數量不需複數變化（最多只用 *[other]）。
#  - Lightroom 用語依繁體中文版 Lightroom Classic（步驟記錄、虛擬副本、
#    裁切、遮色片、描述檔、目錄、收藏集、預視、轉存、增效模組）。
#  - 列舉分隔：名稱、變更與警告用「、」，線條、測量點與 AI 結果用「；」，
#    兩處特寫之間用「和」。
#  - 不可斷行的空格只用 U+00A0，絕不用 U+2007、U+2009、U+200A、U+202F。
#  - 以「-short」「-shortest」結尾的 ID 須比原訊息更短。
#  - 網站網域以兩個 @ 夾住的標記表示，請保持原樣。

## Settings › General › Language

settings-general-language = 語言
settings-general-language-caption = 除非您另行選擇，視窗會跟隨 Lightroom 的語言。
settings-general-language-automatic = 自動 — { $language }
settings-general-language-menu = 視窗語言

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear

header-settings = 設定
header-settings-tip-mac = 設定（⌘,）
header-settings-tip-other = 設定（Ctrl+,）
header-settings-tip-look = { $settings }：「{ $page }」需要您查看
header-settings-tip-looks = { $settings }：「{ $first }」和「{ $second }」需要您查看
header-new-chat = 新聊天
header-new-chat-tip = 針對 Lightroom 中選取的相片開始新的聊天
header-revert = 全部還原
header-revert-tip = 撤銷 Parvel 在這張相片上的所有步驟
header-undo = 還原
header-undo-tip = 撤銷 Parvel 的最後一個步驟
header-no-photo = 沒有相片
header-virtual-copy = 虛擬副本
header-taken = 拍攝於 { $date }
header-photo-id = 相片 { $id }
header-connected = 已連線至 Lightroom Classic
header-connected-short = 已連線
header-no-photo-selected = 已連線，Lightroom 中未選取相片
header-no-photo-selected-short = 未選取相片
header-connecting = 正在連線至 Lightroom Classic…
header-connecting-short = 連線中…
header-not-connected = 未連線至 Lightroom Classic
header-not-connected-short = 未連線

## Banners above the message box

chat-switch-pending = 此回答完成後將開啟 { $photo }。
chat-switch-pending-photo = 相片 { $id }
chat-signed-out-why = { $why }按「登入」會在瀏覽器中開啟 @WEB_DOMAIN@。
chat-signed-out = 這台電腦尚未登入。按「登入」會在瀏覽器中開啟 @WEB_DOMAIN@。
chat-sign-in = 登入
chat-sign-up = 註冊
chat-sign-up-tip = 在瀏覽器中開啟 @WEB_DOMAIN@ 的註冊頁面
chat-sign-in-asking = 正在索取登入代碼…
chat-sign-in-open = 請在瀏覽器中開啟 { $page }，並輸入以下代碼：
chat-page-open = 請在瀏覽器中開啟 { $page }。
chat-sign-in-opened = 您的瀏覽器已開啟 { $site }。請確認頁面顯示的是這組代碼，然後核准：
chat-sign-in-waiting = 正在等待核准…
chat-sign-in-open-again = 再次開啟頁面
chat-cancel = 取消
chat-unreachable = 無法連線至 Parvel，正在重試…
chat-ok = 好
chat-update-available = Parvel { $version } 已推出。
chat-not-now = 以後再說
chat-download = 下載
chat-download-tip = 在瀏覽器中開啟 @WEB_DOMAIN@ 的下載頁面
chat-plugin-behind = Lightroom 中的 Parvel 增效模組比這個視窗舊。請重新啟動 Lightroom 以完成 Parvel 的更新。
chat-updating = 正在更新 Parvel…
chat-updating-reopens = 新版本安裝完成後，Parvel 會自動重新開啟。
chat-picking = 正在取點視窗中標記點。
chat-picking-count = 正在取點視窗中標記點：目前已標記 { $n } 個點。
chat-picking-show = 顯示
chat-picking-show-tip = 將取點視窗移到最前面
chat-picking-cancel-tip = 關閉取點視窗，並將各點恢復原狀
chat-picking-done = 完成
chat-picking-done-tip = 保留這些點，隨下一則訊息送出

## Mark points, at the left under the message box

chat-points-mark = 標記點
chat-points-waiting = { $n } 個已標記的點將隨下一則訊息送出
chat-points-waiting-short = 已標記 { $n } 個點
chat-points-remove = 移除已標記的點

## The empty chat: Parvel’s hello and things to try

chat-welcome-hello = 您好，我是 Parvel。告訴我您希望這張相片呈現什麼樣子，我會在 Lightroom 中進行調整，您可以在一旁觀看。
chat-welcome-abilities = 我可以調整光線和色彩、裁切和拉直、為天空、主體或人物的眼睛建立遮色片、轉為黑白，或試用其他描述檔。不知從何開始？問我會怎麼改。每項變更都是 Lightroom「步驟記錄」中的一個步驟，按「還原」即可撤銷。
chat-welcome-try = 試試看：
chat-suggestion-brighter = 讓它更亮一點、再暖一些
chat-suggestion-sky = 加深天空的藍色
chat-suggestion-subject = 讓主體更突出
chat-suggestion-straighten = 拉直並裁切得緊一點
chat-suggestion-black-and-white = 試試黑白效果
chat-suggestion-what-would-you-change = 這張相片您會怎麼改？
chat-welcome-tip = 提示：按一下聊天中的影像可放大檢視，並可在上面標記點，詢問這些點的色彩。

## The strength slider under Parvel’s latest edit

chat-strength = 強度
chat-strength-less = 較弱
chat-strength-more = 較強
chat-strength-tip = 「{ $edit }」的強度：拖曳調到滿意為止，不需傳送訊息，也不耗用點數

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover

chat-feedback-good = 回答很好
chat-feedback-bad = 回答不好
chat-feedback-thanks = 感謝您的回饋
chat-feedback-text-hint = 哪裡出了問題？（選填）
chat-feedback-send = 傳送
chat-feedback-close = 關閉

## The message box

chat-hint-signed-out = 登入後即可與 Parvel 聊天
chat-hint = 請 Parvel 編輯這張相片，或詢問相關問題
chat-hint-waiting = 正在等待相片…
chat-send = 傳送
chat-stop = 停止

## Errors in the chat

chat-error-updating-itself = 此版本的 Parvel 需要更新。它正在自動更新，稍後會重新開啟。
chat-error-get-credits = 取得點數
chat-error-buy-credits = 購買點數
chat-error-try-again = 重試

## Pictures in the chat

chat-thumb-tip = 按一下可放大檢視
chat-image-missing = （無法顯示影像）
chat-crop-whole = 整張影像，並框出目前的裁切
chat-crop-proposal = 建議的裁切（尚未套用）

## Questions (a dialog over the chat)

chat-confirm-revert-title = 要還原 Parvel 的所有步驟嗎？
chat-confirm-revert-body = 這會將相片恢復到 Parvel 第一個步驟之前的樣子（共 { $steps } 個步驟）。Lightroom 的「步驟記錄」會保留紀錄。
chat-confirm-revert = 全部還原
chat-confirm-revert-anyway-title = 仍要全部還原嗎？
chat-confirm-undo-anyway-title = 仍要還原嗎？
chat-confirm-changed-by-hand = 自 Parvel 的最後一個步驟後，相片曾被手動變更（{ $settings }）。繼續將會捨棄該變更。
chat-confirm-revert-anyway = 仍要全部還原
chat-confirm-undo-anyway = 仍要還原
chat-confirm-sign-out-title = 要登出嗎？
chat-confirm-sign-out-shared = 這台電腦是以共用權杖登入的。登出會將權杖從這台電腦移除；按「登入」即可恢復。
chat-confirm-sign-out-body = 這台電腦已登入。登出會從這台電腦和 @WEB_DOMAIN@ 移除此登入；按「登入」即可恢復。
chat-confirm-sign-out-body-device = 這台電腦（{ $device }）已登入。登出會從這台電腦和 @WEB_DOMAIN@ 移除此登入；按「登入」即可恢復。
chat-confirm-sign-out-body-email = 這台電腦已以 { $email } 登入。登出會從這台電腦和 @WEB_DOMAIN@ 移除此登入；按「登入」即可恢復。
chat-confirm-sign-out-body-device-email = 這台電腦（{ $device }）已以 { $email } 登入。登出會從這台電腦和 @WEB_DOMAIN@ 移除此登入；按「登入」即可恢復。
chat-confirm-sign-out = 登出
chat-confirm-cancel = 取消

## The large view: an image of the chat open large

viewer-title-with-message = 隨您的訊息送出的影像
viewer-title-with-search = 隨您的搜尋送出的影像
viewer-title-your-points = 您的點
viewer-title-measured = 在此測量
viewer-title-mark-points = 標記點
viewer-title-close-up = 特寫 { $n }
viewer-title-image = 影像
viewer-back = 返回
viewer-back-tip = 返回聊天（Esc）
viewer-mark-points = 標記點
viewer-mark-points-tip = 在這張影像上標記點，詢問這些點的色彩
viewer-image = 影像
viewer-image-not-loaded = 無法載入影像。
viewer-overview = 整張影像的概覽
viewer-zoom-fit = 符合
viewer-zoom-fit-tip = 顯示整張影像（Z，或 ⌘0 / Ctrl+0）
viewer-zoom-1-tip = 影像的一個像素對應一個點，與代理程式測量的方式相同（Z）
viewer-zoom-2-tip = 兩個點對應一個像素
viewer-zoom-4-tip = 四個點對應一個像素，最大的縮放

## The point picker (the large view with a list of points)

picker-cancel = 取消
picker-cancel-tip = 將各點恢復原狀（Esc）
picker-done = 完成
picker-done-tip = 保留這些點，隨下一則訊息送出（Return）
picker-clear-all = 全部清除
picker-clear-all-tip = 移除所有點
picker-guidance-first = 按一下相片，最多可標記 { $max } 個點。
picker-guidance-first-short = 按一下相片即可標記點。
picker-count = { $n } / { $max } 個點。
picker-guidance-add = { $count }按一下相片可新增一點；拖曳點可移動它，按一下點可移除它。
picker-guidance-add-move = { $count }按一下可新增，拖曳點可移動。
picker-guidance-add-short = { $count }按一下可新增，按一下點可移除。
picker-guidance-full = { $count }拖曳點可移動它，按一下點可移除它。
picker-guidance-full-short = { $count }按一下點可移除它。
picker-empty = 各點的讀數會顯示在這裡。按「完成」會保留這些點，隨下一則訊息送出。
picker-replaces = 您在這裡標記的點，將取代另一張影像上等待中的 { $n } 個點。
picker-no-reading = 無讀數：無法讀取影像
picker-remove-point = 移除點 { $n }

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)

reading-line = { $label }：L { $l } a { $a } b { $b }，sRGB { $red } { $green } { $blue }
reading-line-flagged = { $reading }（{ $flags }）
reading-flag-uneven = 不均勻
reading-flag-clipped = 已剪裁
reading-flag-beyond-srgb = 超出 sRGB
reading-flag-separator = { "、" }
reading-flags = （{ $flags }）
reading-column-l = L
reading-column-a = a
reading-column-b = b
reading-column-srgb = sRGB
reading-point = 點 { $n }
reading-here = 此處
reading-measured = 測量結果：{ $spots }
reading-your-points = 您的{ $spots }
reading-spot-separator = { "；" }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)

status-reading-photo = 正在讀取相片
status-unchanged = 自上次算繪後未變更，不重新算繪
status-rendering = 正在算繪相片
status-preview-out-of-date = Lightroom 的預視已過時，仍照原樣送出
status-no-preview = Lightroom 沒有這張相片的預視，未送出任何影像
status-rendering-full-size-again = 正在以完整尺寸重新算繪相片，以便再次細看
status-rendered = 已從{ $source }算繪 { $width }x{ $height }，耗時 { $seconds } 秒
status-rendered-converted = 已從{ $source }算繪 { $width }x{ $height }，耗時 { $seconds } 秒，{ $colour }
status-rendered-from-preview = 預視（{ $width }x{ $height }）
status-rendered-from-export = 轉存
status-rendered-from-export-because = 轉存（預視：{ $why }）
status-rendered-colour = 已從 { $profile } 轉換為 sRGB
status-computing-ai-selection = Lightroom 正在計算 AI 選取範圍
status-rendering-to-measure = 正在算繪相片以進行測量
status-rendering-to-compare = 正在算繪相片以進行比較
status-rendering-full-size = 正在以完整尺寸算繪相片
status-crop-drawn = 已在先前的影像上繪製裁切：{ $path }
catalog-searching = 正在搜尋目錄…
catalog-going-back = 正在返回搜尋前的相片…

## The chat: one line per thing the agent did (a full line of the chat, wraps)

step-applied = 已套用「{ $name }」（{ $changes }）
step-applied-unlisted = 已套用「{ $name }」
step-changes-separator = { "、" }
step-not-applied = 未套用：{ $why }
step-not-measured = 未測量：{ $why }
step-profile-groups = 已列出描述檔群組
step-profiles = 已尋找符合「{ $query }」的描述檔
step-searched-nothing = 已搜尋目錄：沒有相符的相片
step-searched-shown = 已搜尋目錄：{ $n } 張相片，顯示於「{ $collection }」
step-searched-not-shown = 已搜尋目錄：{ $n } 張相片，未顯示
step-searched = 已搜尋目錄
step-returned = 已返回 Lightroom 搜尋前顯示的內容
step-described-search-off = 相片搜尋已關閉：未讀取描述
step-described-needs-purchase = 購買點數後才能使用相片搜尋：未讀取描述
step-described-needs-plan = 相片搜尋需搭配方案：未讀取描述
step-described-this = 已讀取相片搜尋對這張相片的描述
step-described-photo = 已讀取相片搜尋對相片 { $id } 的描述
step-not-described-this = 相片搜尋尚未描述這張相片
step-not-described-photo = 相片搜尋尚未描述相片 { $id }
step-described = 已讀取相片搜尋的描述
step-looked-up = 已在 Lightroom 說明中查詢「{ $query }」
step-looked-up-nothing = 已在 Lightroom 說明中查詢「{ $query }」：沒有相符的結果
step-compared = 已將相片與 Parvel 首次編輯前的原貌比較
step-nothing-to-compare = 沒有可比較的內容：目前沒有 Parvel 的編輯
step-looked-closer = 已細看{ $view }
step-looked-closer-two = 已細看{ $first }和{ $second }
step-looked-closer-separator = { "和" }
step-level = 已測量直線：{ $lines }
step-level-none = 已測量直線：未找到任何直線
step-level-separator = { "；" }
step-level-colour =
    { $colour ->
        [red] 紅線
        [yellow] 黃線
        [cyan] 青線
        [magenta] 洋紅線
        [lime] 萊姆綠線
        [orange] 橘線
       *[white] 白線
    }
step-level-is-level = { $colour }是水平的
step-level-is-plumb = { $colour }是垂直的
step-level-falls = { $colour }向右下傾斜 { $degrees }°
step-level-rises = { $colour }向右上傾斜 { $degrees }°
step-level-leans-right = { $colour }向右傾斜 { $degrees }°
step-level-leans-left = { $colour }向左傾斜 { $degrees }°

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)

caption-with-your-message = 隨您的訊息送出
caption-sent-with-search = 隨您的搜尋送出
caption-after = 套用「{ $name }」後
caption-after-an-apply = 套用一項編輯後
caption-original = Parvel 首次編輯前
caption-now = 目前
caption-closer = 「{ $label }」（{ $zoom } %）
caption-level = 測量到的直線，每條旁邊附有水平或垂直的虛線
caption-after-undo = 還原後
caption-after-revert = 全部還原後
caption-photo-now = 相片目前的樣子

## The chat: notes (a full line of the chat, wraps)

note-undid = 已還原{ $names }。
note-undid-name = 「{ $name }」
note-names-separator = { "、" }
note-reverted = 已還原 Parvel 的所有步驟（{ $names }）。
note-switched = 已將此聊天切換至 { $photo }。
note-not-saving-disk-full = 您的磁碟已滿，因此不會儲存此聊天。編輯仍可繼續；請釋放一些空間，以保留之後的聊天。
note-not-saving = 無法儲存此聊天，下次將不會出現在這裡。編輯仍可繼續。
note-undo-not-saved-disk-full = 您的磁碟已滿，Parvel 無法保留此編輯的還原資料，因此未進行此編輯。請釋放一些空間後再試一次。
note-undo-not-saved = Parvel 無法儲存此編輯的還原資料，因此未進行此編輯。請再試一次。
note-journal-damaged = Parvel 對這張相片的還原記錄已損毀並已重設。Lightroom 的「步驟記錄」仍保有每個步驟。
note-hand-edit = 此編輯後您曾在 Lightroom 中變更相片，因此無法在這裡調整其強度。
note-render-stale = Lightroom 中這張相片的預視已過時，因此 Parvel 會精確算繪它，每次都會在「步驟記錄」中新增一個「轉存」步驟。在 Lightroom 中先選取另一張相片，再選回這張，即可解決。
note-preview-blank = Lightroom 中這張相片的預視是空白的，因此 Parvel 會自行算繪相片，每次都會在「步驟記錄」中新增一個「轉存」步驟。若要修正 Lightroom 的預視，請在「圖庫」模組中選擇「圖庫 › 預視 › 建立標準大小預視」。
note-low-disk-renders = 您的磁碟「{ $drive }」快滿了（剩餘 { $free }）。在空間足夠之前，Lightroom 無法為您的相片產生預視：請釋放一些空間。
note-low-disk = 您的磁碟「{ $drive }」快滿了（剩餘 { $free }）。Lightroom 需要空間來產生相片的預視：編輯前請先釋放一些空間。
disk-size-megabytes = { $size } MB
disk-size-gigabytes = { $size } GB
note-analysis-kept =
    Lightroom 在相片上保留了{ $what ->
        [upright] Upright
        [lens-profile] 鏡頭描述檔
       *[both] Upright 和鏡頭描述檔
    }的分析資料（無法從 Lightroom 外部移除）；該設定已再次關閉，畫面也未改變，已與先前的算繪比對確認。
note-ai-elsewhere = 計算此遮色片時，Lightroom 也更新了相片上的其他 AI 結果：{ $results }。
note-ai-elsewhere-separator = { "；" }
note-points-unmeasured = 您標記的 { $n } 個點未送出：無法測量（{ $error }）。請在最新的影像上重新放置。
note-points-image-too-old = 您標記的 { $n } 個點未送出：放置這些點的影像太舊，無法確認它們是否仍指向相同的位置。請在最新的影像上重新放置。
note-points-framing-changed = 您標記的 { $n } 個點未送出：自放置這些點的影像之後，相片的構圖已改變（裁切、變形或方向）。請在最新的影像上重新放置。

## The chat: how a turn ended without an answer (a full line of the chat, wraps)

ended-call-cap = 已在此停止：一則訊息能執行的步驟有限。請再傳送一則訊息以繼續。
ended-cancelled = 已停止。
ended-refused = Parvel 無法協助這件事：{ $explanation }
ended-refused-plain = Parvel 無法協助這件事。
ended-truncated = 回答在完成前被截斷了。請再試一次，或一次少問一些。
ended-server-failed = 已停止：發生錯誤。
ended-failed = 已停止：{ $why }
ended-out-of-credits = 已停止：您的點數已用完。
ended-out-of-credits-buy = 已停止：您的點數已用完。請至 { $url } 購買點數
ended-paused-limit-buy = 已停止：自動儲值已達本月上限。請至 { $url } 購買點數
ended-card-declined-buy = 已停止：您的信用卡遭拒，點數未能加值。請至 { $url } 購買點數
ended-reload-pending = 已停止：點數即將入帳，請稍後再試。
ended-out-of-credits-plan = 已停止：您的點數已用完。請至 { $url } 選擇方案或升級

### Errors, the account, credits and billing.

## Errors: a red row in the chat (with Try again where it helps), or the line under the header when Lightroom cannot be reached. Whole sentences; the row wraps

error-ai-update-pending = Lightroom 沒有這張相片可用的預視，而精確算繪會讓它先要求更新相片的 AI 編輯。請用「編輯相片」工具列末端的旋轉箭頭更新它們，或在 Lightroom 中先選取另一張相片再選回這張，然後再試一次。
error-unreachable = 目前無法連線至 Parvel。請檢查網際網路連線，然後再試一次。
error-server-slow = Parvel 未及時回應。請檢查網際網路連線，然後再試一次。
error-call-in-progress = Parvel 仍在處理您上一個要求。請過一分鐘再試。
error-unsupported-client = 此版本的 Parvel 需要更新。
error-out-of-credits = 您的點數已用完。請在 @WEB_DOMAIN@ 選擇方案或升級，然後再試一次。
error-not-signed-in = 這台電腦尚未登入。請先登入，然後再試一次。
error-busy = Parvel 目前忙碌中。請過一分鐘再試。
error-sign-in-unchecked = Parvel 目前無法驗證您的登入。請過一分鐘再試。
error-cannot-take = Parvel 無法處理這個要求。請開始新的聊天，或一次少問一些。
error-server-failed = Parvel 端發生錯誤。請稍後再試。
error-crashed = Parvel 發生錯誤。請再試一次，或開始新的聊天。
error-disk-full = 您的磁碟已滿。請釋放一些空間，然後再試一次。
error-low-disk = 您的磁碟「{ $drive }」快滿了（剩餘 { $free }）。在空間足夠之前，Lightroom 無法為您的相片產生預視：請釋放一些空間，然後再試一次。
error-window-behind = 此版本的 Parvel 比 Lightroom 中的增效模組舊，需要更新。
error-restart-lightroom = 請重新啟動 Lightroom 以完成 Parvel 的更新。
error-no-bridge = Lightroom Classic 未執行，或 Parvel 增效模組未啟用。
error-not-answering = Lightroom 中的 Parvel 增效模組沒有回應。如果 Lightroom 正忙，請稍候；否則請重新載入增效模組（檔案 > 增效模組管理員）。
error-no-target-photo = Lightroom 中沒有選取相片。請選取一張後再試一次。
error-could-not-read = 無法讀取相片。請確認 Lightroom Classic 正在執行、已選取相片，且您位於「編輯相片」模組中。
error-original-missing = Lightroom 找不到這張相片的原始檔案，因此 Parvel 無法檢視或編輯它。如果檔案位於未連接的磁碟上，請連接該磁碟；或建立智慧型預視（圖庫 › 預視 › 建立智慧型預視），不需原始檔也能編輯。
error-lightroom = Lightroom 無法完成要求：{ $detail }
error-other = 發生錯誤：{ $detail }
error-stale-image = Lightroom 中這張相片的影像已過時，且 Parvel 無法精確算繪。請在 Lightroom 中先選取另一張相片再選回這張，然後再試一次。
error-stale-image-ai = Lightroom 中這張相片的影像已過時，而精確算繪會讓 Lightroom 先要求更新相片的 AI 編輯。請在 Lightroom 中先選取另一張相片再選回這張，然後再試一次。更新 AI 編輯（「編輯相片」工具列末端的旋轉箭頭）也能讓 Parvel 精確算繪。
error-other-photo = Lightroom 開啟了另一個目錄，因此此聊天的相片不在其中。請選取一張相片以繼續。
error-updating-itself = Parvel 正在自動更新，稍後會重新開啟。
error-needs-update = 此版本的 Parvel 需要更新。按「下載」會開啟 @WEB_DOMAIN@，您可在該處取得最新版本。
error-signed-out-by-server = Parvel 的伺服器已將這台電腦登出。
error-snapshot-failed = 無法取得相片的影像來標記點。{ $error }
error-strength-failed = 無法調整強度：{ $error }
error-undo-failed = 無法還原：{ $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)

state-waiting = 正在等待 Parvel… { $seconds } 秒
state-opening = 正在開啟相片…
state-restoring = 正在復原相片…
state-rendering = 正在從 Lightroom 取得相片…
state-stopping = 正在停止…
state-starting = 正在開始…
state-thinking = 思考中…
state-writing = 撰寫中…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own

state-server-tag-dev-host = 開發版 · { $host }
state-server-tag-dev = 開發
state-server-tag-dev-tip = 開發版本：設定位於「{ $folder }」，伺服器 { $server }
state-server-tag-other-tip = 伺服器 { $server }，並非此版本預設的伺服器（{ $default }）

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)

credits-footer-dollars = 此視窗已花費 { $dollars }
credits-footer-spent = 此視窗已用 { $spent } 點
credits-footer-used = 已用 { $spent } 點
credits-footer-spent-left = 此視窗已用 { $spent } 點 · 剩餘 { $left } 點
credits-footer-left = 剩餘 { $left } 點
credits-footer-balance = { $left } 點

## The footer credits’ tooltip

credits-tip-auto-reload = 自動儲值：{ $auto_reload }。
credits-tip-plan-until = { $plan } 方案。本月點數有效至 { $day }。
credits-tip-plan = { $plan } 方案。
credits-tip-no-plan-until = 尚無方案：請在 { $site } 選擇。本月點數有效至 { $day }。
credits-tip-no-plan = 尚無方案：請在 { $site } 選擇。

## Settings › Account: the account’s facts, label and value (labels about 14 characters)

account-row-signed-in = 登入時間
account-row-email = 電子郵件
account-row-device = 裝置
account-row-plan = 方案
account-row-credits = 點數
account-row-auto-reload = 自動儲值
account-row-month-ends = 本月結束日
account-row-version = 版本
account-shared-token = 使用共用權杖（無帳號）
account-plan-none = 尚無
account-credits-left = 剩餘 { $credits } 點

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)

account-signed-in-just-now = 剛剛
account-signed-in-minutes = { $n } 分鐘前
account-signed-in-hours = { $n } 小時前
account-signed-in-days = { $n } 天前
account-signed-in-on = 於 { $day }

## Notes about signing in and out, above the message box until dismissed

account-signed-in = 已登入。
account-signed-in-as = 已以 { $email } 登入。
account-signed-in-warning = 已登入。{ $warning }
account-signed-in-as-warning = 已以 { $email } 登入。{ $warning }
account-not-saved = 無法儲存登入資訊（{ $error }）；登入狀態將維持到 Parvel 關閉為止。
account-nowhere-to-save = 無法儲存登入資訊（Parvel 在此沒有設定資料夾）；登入狀態將維持到 Parvel 關閉為止。
account-server-refuses = Parvel 的伺服器（{ $server }）不接受來自 { $web } 的登入。
account-not-removed = 無法從 { $error } 移除登入資訊。
account-sign-in-unreachable = 無法連線至 @WEB_DOMAIN@（{ $why }）。
account-sign-in-expired = 登入代碼在核准前已過期。請重新登入以取得新代碼。
account-sign-in-denied = 登入未獲核准。
account-sign-in-invalid = 登入代碼未被接受。請重新登入以取得新代碼。
account-sign-in-too-many = 此位址索取的登入代碼過多；請於 { $minutes } 分鐘後再試。
account-sign-in-too-many-later = 此位址索取的登入代碼過多；請稍後再試。
account-sign-in-failed = 登入失敗：{ $why }。
account-sign-in-cancelled = 已取消登入。
account-site-unreachable = 無法連線至網站
account-not-revoked = 未能在 @WEB_DOMAIN@ 撤銷登入（{ $why }）：在您於 { $page } 將這台電腦登出之前，此登入仍然有效。
account-signed-out-problems = 已在此登出。{ $problems }

## Money and credit packs (credits bought in packs, with auto-reload)

billing-money-cents = { $dollars }
billing-auto-reload-on = 開啟：低於 { $threshold } 點時儲值 { $reload }，本月已儲值 { $reloaded }，上限 { $limit }
billing-auto-reload-paused = 已達本月 { $limit } 的上限而暫停
billing-auto-reload-declined = 信用卡遭拒
billing-auto-reload-off = 關閉

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words

billing-out-of-credits = 您的點數已用完。
billing-limit-reached-amount = 自動儲值已達本月 { $limit } 的上限。
billing-limit-reached = 自動儲值已達本月上限。
billing-card-declined = 您的信用卡遭拒，點數未能加值。
billing-reload-pending = 點數即將入帳，請稍後再試。
billing-buy-then-try = { $sentence }按「購買點數」會開啟 { $site }，購買後請再試一次。
billing-buy = { $sentence }按「購買點數」會開啟 { $site }。
billing-plans-chat =
    { $plan ->
        [none] 您的點數已用完。按「取得點數」會開啟 { $site }，您可在該處選擇方案，然後再試一次。
        [plan] 您已用完本月的點數。按「取得點數」會開啟 { $site }，您可在該處立即升級以取得更多點數，然後再試一次。
       *[unknown] 您的點數已用完。按「取得點數」會開啟 { $site }，您可在該處選擇方案或升級，然後再試一次。
    }
billing-plans-note =
    { $plan ->
        [none] 您的點數已用完。按「取得點數」會開啟 { $site }，您可在該處選擇方案。
        [plan] 您已用完本月的點數。按「取得點數」會開啟 { $site }，您可在該處立即升級以取得更多點數。
       *[unknown] 您的點數已用完。按「取得點數」會開啟 { $site }，您可在該處選擇方案或升級。
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)

billing-row-price = 價格
billing-row-catalog = 此目錄
billing-row-credits = 您的點數
billing-per-thousand = 每 { $photos } 張相片約 { $credits } 點（約 { $price }）。
billing-catalog-not-counted = 未計算：Lightroom Classic 未開啟。
billing-catalog-counting = 正在計算相片數量…
billing-catalog-none = 尚無相片。
billing-catalog-all-free = { $photos } 張相片，全部在免費索引範圍內。
billing-catalog-photos = { $photos } 張相片。
billing-catalog-beyond = { $photos } 張相片，其中 { $paid } 張超出免費索引範圍：約 { $credits } 點（約 { $price }）。
billing-catalog-cost = { $photos } 張相片：約 { $credits } 點（約 { $price }）。
billing-credits-enough = { $have } 點，足夠索引此目錄。
billing-credits-reloads = { $have } 點。開啟自動儲值後，約需儲值 { $reloads } 次，每次 { $reload }。
billing-credits-pauses-limit = { $have } 點。此目錄約需儲值 { $needed } 次；每月上限為 { $limit }，因此索引約在 { $photos } 張相片時暫停，直到您恢復自動儲值。
billing-credits-pauses-left = { $have } 點。此目錄約需儲值 { $needed } 次；本月還可儲值 { $left } 次，因此索引約在 { $photos } 張相片時暫停，直到您恢復自動儲值。
billing-credits-keeps = { $have } 點。索引會保留 { $keep } 點供編輯使用，因此您購買更多點數後才會繼續。
billing-credits-covers = { $have } 點，約可索引 { $photos } 張相片。之後索引會暫停並保留 { $keep } 點供編輯使用，直到您購買更多點數。
billing-start-indexing = 開始索引
billing-start-indexing-price = 開始索引，約 { $price }

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)

search-time-under-minute = 不到一分鐘
search-time-minutes = 約 { $n } 分鐘
search-time-hours = 約 { $n } 小時
search-time-days = 約 { $n } 天

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)

search-sentence-off = 相片搜尋已關閉。
search-sentence-not-signed-in = 這台電腦登入後才會開始索引。
search-sentence-no-catalog = 正在等待 Lightroom Classic。
search-sentence-updating = Parvel 更新後正在更新索引。只需一次，約一分鐘左右。
search-sentence-crashed = 索引因內部錯誤而停止，將在一分鐘後重新開始。
search-sentence-crashed-stopped = 索引因內部錯誤而停止，將在下次開啟 Parvel 時重新開始。
search-sentence-scanning = 正在讀取您的目錄，之後將開始索引。
search-sentence-indexing = 正在背景中建立索引。
search-sentence-up-to-date = 已是最新狀態。
search-sentence-needs-plan = 已暫停：相片搜尋需搭配方案。
search-sentence-needs-purchase = 已暫停：購買點數後即可使用相片搜尋。
search-sentence-paused-battery = 使用電池電源時暫停。
search-sentence-paused-agent-turn = Parvel 工作時暫停。
search-sentence-paused-point-picker = 您標記點時暫停。
search-sentence-paused-lightroom-busy = Lightroom 忙於自身工作時暫停；每隔幾分鐘會再檢查一次。
search-sentence-paused-lightroom-closed = 暫停至 Lightroom Classic 開啟為止。
search-sentence-paused-by-you = 已由您暫停。
search-sentence-paused-server = 暫時暫停：Parvel 忙碌中。
search-sentence-paused-low-disk = 磁碟快滿時暫停。
search-sentence-paused-lightroom-memory = Lightroom 使用大量記憶體時暫停（重新啟動 Lightroom 即可釋放）。
search-sentence-paused-window-closed = 此視窗關閉時暫停。
search-sentence-free-index-used = 您的免費索引已用完。
search-sentence-free-index-other-catalog = 您的免費索引正用於另一個目錄。
search-sentence-no-credits = 已暫停：您的點數已用完。
search-sentence-disk-full = 已停止：您的磁碟已滿。請釋放一些空間，索引會自動繼續。
search-sentence-rebuilding = 相片索引已損毀，正在依 Parvel 的副本重建。
search-sentence-credits-kept = 已暫停：索引會保留 { $n } 點供編輯使用。

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)

search-waiting = { $n } 張相片尚未索引；索引這些相片約需 { $credits } 點。

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)

search-free-not-started-limit = 尚未開始（最多 { $n } 張相片）
search-free-not-started = 尚未開始
search-free-used-of = 已使用 { $used } / { $n } 張相片
search-free-this-catalog = 正用於此目錄
search-free-used = 已用完
search-free-other-catalog = 正用於另一個目錄
search-free-none = 此帳號沒有免費索引

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)

search-footer-crashed = 相片搜尋因錯誤而停止
search-footer-crashed-short = 搜尋已停止
search-footer-sign-in = 相片搜尋：登入後才能索引
search-footer-sign-in-short = 請登入以索引
search-footer-restart = 相片搜尋：請重新啟動 Lightroom
search-footer-restart-short = 請重新啟動 Lightroom
search-footer-waiting-lightroom = 相片搜尋：正在等待 Lightroom
search-footer-waiting-lightroom-short = 等待 Lightroom
search-footer-updating = 相片搜尋：正在更新索引…
search-footer-updating-short = 正在更新索引…
search-footer-scanning = 正在讀取目錄 { $seen } / { $total }
search-footer-scanning-percent = 讀取目錄 { $percent }
search-footer-scanning-short = 讀取 { $percent }
search-footer-scanning-shortest = { $percent }
search-footer-indexing = 正在索引相片 { $indexed } / { $total }
search-footer-indexing-short = 索引中 { $indexed } / { $total }
search-footer-indexing-percent = 索引 { $percent }
search-footer-indexing-shortest = { $percent }
search-footer-waiting = 正在等待 { $n } 張相片的描述
search-footer-waiting-short = 等待 { $n } 張
search-footer-failed = { $n } 張相片無法索引
search-footer-failed-short = { $n } 張未索引
search-footer-paused = 索引已暫停：{ $reason }
search-footer-paused-short = 已暫停：{ $reason }
search-footer-paused-shortest = 已暫停
search-footer-free-used = 免費索引已用完：{ $n } 張相片等待中
search-footer-free-used-short = 免費索引已用完
search-footer-free-other-catalog = 免費索引正用於另一個目錄
search-footer-free-other-catalog-short = 免費索引使用中
search-footer-credits-low = 索引已暫停：點數不足
search-footer-credits-low-short = 點數不足
search-footer-out-of-credits = 索引已暫停：點數已用完
search-footer-out-of-credits-short = 點數已用完
search-footer-disk-full = 索引已停止：磁碟已滿
search-footer-disk-full-short = 磁碟已滿
search-footer-rebuilding = 正在重建相片索引
search-footer-rebuilding-short = 重建中

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)

search-pause-short-battery = 使用電池中
search-pause-short-agent-turn = Parvel 工作中
search-pause-short-point-picker = 正在標記點
search-pause-short-lightroom-busy = Lightroom 忙碌中
search-pause-short-lightroom-closed = Lightroom 已關閉
search-pause-short-by-you = 由您暫停
search-pause-short-server = Parvel 忙碌中
search-pause-short-low-disk = 磁碟快滿了
search-pause-short-lightroom-memory = 請重新啟動 Lightroom
search-pause-short-window-closed = 視窗已關閉
search-pause-short-needs-plan = 需搭配方案
search-pause-short-needs-purchase = 請購買點數

## Photo search: the footer line’s tooltip

search-footer-tip = 相片搜尋：索引的進度及其設定
search-footer-tip-words = 相片搜尋：{ $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)

search-list-off = 關閉
search-list-on = 開啟
search-list-crashed = 因錯誤而停止
search-list-needs-credits = 需要點數
search-list-needs-plan = 需要方案
search-list-paused = 已暫停
search-list-waits-sign-in = 等待登入
search-list-restart = 請重新啟動 Lightroom
search-list-waits-lightroom = 等待 Lightroom
search-list-updating = 正在更新索引
search-list-reading = 正在讀取目錄
search-list-up-to-date = 已是最新狀態
search-list-indexed = 已索引 { $percent }
search-list-up-to-date-failed = 已是最新，{ $n } 張失敗
search-list-paused-battery = 使用電池時暫停
search-list-paused-low-disk = 已暫停：磁碟快滿了
search-list-free-used = 免費索引已用完
search-list-free-in-use = 免費索引使用中
search-list-credits-low = 點數不足
search-list-out-of-credits = 點數已用完
search-list-disk-full = 磁碟已滿
search-list-rebuilding = 正在重建索引

## Settings › Photo search while off: the enable page

search-enable-sentence = 在聊天中依內容找出目錄裡的任何相片，例如「灰貓的相片」。為此，Parvel 會先為目錄建立索引。
search-enable-sent = 會傳送什麼
search-enable-sent-words = 此目錄中每張相片的小型預視。
search-enable-goes = 傳送到哪裡
search-enable-goes-words = 先傳到 Parvel 的伺服器，再傳給 AI 供應商，描述完成後即會刪除。
search-enable-kept = 會保留什麼
search-enable-kept-words = 在您擁有帳號期間，描述會保存在我們的伺服器上（每張預視描述完成後即在伺服器上刪除）；索引則保存在這台電腦上。
search-enable-included = 包含
search-enable-included-words = 最多索引 100,000 張相片，每個帳號限一次。
search-enable-runs = 何時執行
search-enable-runs-words = 在 Lightroom Classic 和此視窗開啟時於背景執行。
search-needs-plan-line = 相片搜尋需搭配方案。
search-needs-purchase-line = 購買點數後即可使用相片搜尋。
search-turn-on = 開啟
search-turn-on-tip = 開啟相片搜尋，並開始為此目錄建立索引
search-start-indexing = 開始索引
search-start-indexing-waits-tip = 等待 Lightroom Classic 計算完此目錄的相片數量
search-start-indexing-tip = 開啟相片搜尋，並開始為此目錄建立索引；超出免費索引的相片會使用您的點數
search-subscribe = 訂閱
search-subscribe-tip = 開啟 @WEB_DOMAIN@ 上的方案頁面：Basic 和 Pro 每個方案都包含相片搜尋
search-buy-credits = 購買點數
search-buy-credits-tip = 開啟您在 @WEB_DOMAIN@ 上的帳號，您可在該處購買點數

## Settings › Photo search while on

search-switch = 相片搜尋
search-switch-caption = 在聊天中依內容找出任何相片。
search-switch-tip = 關閉後會停止索引與搜尋；索引會保留，待您再次開啟時使用
search-this-catalog = 此目錄
search-rendering-previews = 正在算繪預視：Lightroom 正在為沒有預視的相片產生預視（這是較慢的部分）。
search-runs-while = 此視窗和 Lightroom Classic 開啟時會執行索引；視窗可以收合。
search-resume = 繼續
search-resume-tip = 繼續索引
search-pause = 暫停
search-pause-tip = 暫停索引
search-row-catalog = 目錄
search-row-to-send = 待傳送
search-row-being-described = 描述中
search-row-time-left = 剩餘時間
search-catalog-photos = { $n } 張相片
search-catalog-photos-videos = { $n } 張相片（略過 { $videos } 部視訊）
search-progress-reading = 正在讀取目錄：{ $seen } / { $total }
search-progress-indexed = 已索引 { $indexed } / { $total } 張相片
search-failed = { $n } 張相片無法索引
search-failed-caption = Lightroom 未提供預視，或 Parvel 無法描述。一週後會再試一次。
search-retry = 立即重試
search-retry-tip = 立即重新產生並傳送這些相片的預視
search-indexing = 索引
search-speed = 速度
search-speed-gentle = 輕緩
search-speed-normal = 一般
search-speed-fast = 快速
search-speed-gentle-caption = 緩慢地建立索引，讓 Lightroom 和這台電腦幾乎保有全部效能。
search-speed-normal-caption = 在您工作時以穩定的速度建立索引。
search-speed-fast-caption = 以 Lightroom 產生預視的最快速度建立索引；期間 Lightroom 可能會變慢。
search-pause-on-battery = 使用電池電源時暫停
search-pause-on-battery-caption = 這台電腦使用電池時，索引會暫停等待。
search-lapsed = 相片搜尋現在需要方案。已索引的相片會保留在這台電腦上；訂閱後即可繼續索引與搜尋。
search-lapsed-packs = 相片搜尋現在需要點數。已索引的相片會保留在這台電腦上；購買點數後即可繼續索引與搜尋。

## Settings › Photo search: indexing with credits

search-credits = 使用點數索引
search-get-credits = 取得點數
search-get-credits-tip = 開啟您在 @WEB_DOMAIN@ 上的帳號，您可在該處選擇方案或升級
search-credits-caption-packs = 免費索引未涵蓋的相片會使用您的點數索引，每 { $thousand } 張相片約 { $credits } 點（約 { $price }）。索引會保留 { $kept } 點供編輯使用。
search-keep-indexing-priced = 使用點數繼續索引，約 { $price }
search-keep-indexing-priced-tip = 使用您的點數索引免費索引未涵蓋的相片
search-stop-indexing-credits = 停止使用點數索引
search-stop-indexing-credits-tip = 免費索引未涵蓋的相片會等到您再次開始使用點數索引
search-keep-indexing = 使用點數繼續索引
search-keep-indexing-caption = 免費索引未涵蓋的相片會使用您的點數索引，每 { $thousand } 張相片約 { $credits } 點。
search-cents = { $dollars }

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer

settings-back = 返回
settings-back-tip = 返回所有設定（Esc）
settings-close = 關閉
settings-close-tip-esc = 關閉設定（Esc）
settings-close-tip = 關閉設定
settings-page-list = 設定
settings-page-general = 一般
settings-page-window = 視窗
settings-page-search = 相片搜尋
settings-page-account = 帳號
settings-footer-version = Parvel 版本 { $version }
settings-footer-quit = 結束 Parvel
settings-footer-quit-tip = 在 Lightroom 中選擇「檔案 › 增效模組額外功能 › { $item }」即可再次開啟

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)

settings-list-general-with-lightroom = 隨 Lightroom Classic 開啟
settings-list-general-by-hand = 從增效模組額外功能開啟
settings-list-window-overlay =
    { $side ->
        [left] 覆蓋 Lightroom 的面板，左側
       *[right] 覆蓋 Lightroom 的面板，右側
    }
settings-list-window-sidecar =
    { $side ->
        [left] 在 Lightroom 旁，左側
       *[right] 在 Lightroom 旁，右側
    }
settings-list-window-free = 獨立視窗
settings-list-account-credits = 剩餘 { $credits } 點
settings-list-account-signed-in = 已登入
settings-list-account-signing-in = 正在登入…
settings-list-account-checking = 正在檢查…
settings-list-account-unreachable = 無法連線至 Parvel
settings-list-account-open = 不需登入
settings-list-account-signed-out = 未登入

## Settings › General

settings-general-starting = 啟動
settings-general-open-with-lightroom = 隨 Lightroom Classic 開啟
settings-general-open-with-lightroom-caption = 以標籤形式停在 Lightroom 邊緣，直到您按一下。
settings-general-open-with-lightroom-tip = 開啟：下次啟動 Lightroom 時，增效模組會將 Parvel 以標籤形式開在 Lightroom 邊緣。關閉：只有在 Lightroom 中選擇「檔案 › 增效模組額外功能 › { $item }」才會開啟。
settings-general-open-with-lightroom-tip-dev = 開啟：下次啟動 Lightroom 時，開發版增效模組會將開發版應用程式以標籤形式開在 Lightroom 邊緣。關閉：只有在 Lightroom 中選擇「檔案 › 增效模組額外功能 › { $item }」才會開啟。
settings-general-updates = 更新
settings-general-privacy = 隱私權
settings-general-send-reports = 傳送錯誤報告
settings-general-send-reports-caption = 只傳送出錯的內容和版本，絕不傳送您的相片或聊天。

## Settings › General › Updates: the two switches and the line under each

updater-check = 檢查新版本
updater-install = 自動安裝更新
updater-switch-failed = 無法儲存此設定。請再試一次。
updater-install-development = 僅適用於已安裝的 Parvel。
updater-env-off = 已由 ZIV_TANDEL_UPDATE_CHECK 在此關閉。
updater-install-no-updater = 此副本沒有更新程式：新版本會在這裡提供下載。
updater-install-check-off = 需先開啟「檢查新版本」。
updater-install-offered = 新版本會在這裡提供下載。
updater-install-fallback = 在更新程式恢復正常之前，會在這裡提供下載。
updater-install-os-too-old = 最新版本需要比這台電腦更新的系統。
updater-install-silent = 視窗關閉時，新版本會自動安裝。
updater-check-development-on = 此開發版本已開啟（ZIV_TANDEL_UPDATE_CHECK=on）。
updater-check-development = 開發版本：不會自動更新。
updater-check-env-on = 已由 ZIV_TANDEL_UPDATE_CHECK 在此開啟。
updater-check-on = Parvel 會在 @WEB_DOMAIN@ 上尋找新版本。
updater-check-off = Parvel 不會尋找新版本。

## Settings › Account

settings-account-signed-out = 未登入
settings-account-sign-in-to-start = 登入後即可開始編輯。
settings-account-sign-in = 登入
settings-account-sign-in-tip = 在瀏覽器中開啟 @WEB_DOMAIN@，並附上一組待核准的代碼
settings-account-sign-up = 註冊
settings-account-sign-up-tip = 在瀏覽器中開啟 @WEB_DOMAIN@ 的註冊頁面
settings-account-both-open = 兩者都會在瀏覽器中開啟 @WEB_DOMAIN@。
settings-account-signing-in = 正在登入…
settings-account-check-code = 請確認瀏覽器顯示的是 { $code }，然後在該處核准。
settings-account-asking-code = 正在向 @WEB_DOMAIN@ 索取登入代碼…
settings-account-cancel = 取消
settings-account-checking = 正在檢查登入…
settings-account-unreachable = 目前無法連線至 Parvel
settings-account-unreachable-retry = 將在幾秒後重試…
settings-account-open = 不需登入
settings-account-open-caption = 此伺服器允許這台電腦不使用帳號連線。
settings-account-signed-in = 已登入
settings-account-device-since = { $device }，登入於 { $when }
settings-account-since = 登入於 { $when }
settings-account-credits = 點數
settings-account-credits-left = 剩餘 { $credits } 點
settings-account-buy-credits = 購買點數
settings-account-buy-credits-tip = 您在 @WEB_DOMAIN@ 上的帳號：購買點數、設定自動儲值及查看帳單
settings-account-get-credits = 取得點數
settings-account-get-credits-tip = 您在 @WEB_DOMAIN@ 上的帳號，可選擇方案或升級
settings-account-account = 帳號
settings-account-account-tip = 您在 @WEB_DOMAIN@ 上的帳號：方案、點數和帳單
settings-account-devices = 裝置
settings-account-devices-tip = 在 @WEB_DOMAIN@ 上查看登入您帳號的電腦
settings-account-sign-out-caption = 登出會將這台電腦從您的帳號中移除。
settings-account-sign-out = 登出

## Settings › Window: where the window sits

settings-window-where = 視窗位置
settings-window-tile-sidecar = 並排
settings-window-tile-overlay = 覆蓋面板
settings-window-tile-free = 獨立
settings-window-tile-sidecar-tip = 位於 Lightroom 視窗旁，高度與其面板相同
settings-window-tile-overlay-tip = 位於 Lightroom 視窗內，覆蓋該側的面板欄
settings-window-tile-free-tip = 由您自行擺放的視窗
settings-window-caption = { $meaning }{ $then }
settings-window-means-sidecar =
    { $side ->
        [left] 緊鄰 Lightroom 視窗左側，不佔用其任何空間。
       *[right] 緊鄰 Lightroom 視窗右側，不佔用其任何空間。
    }
settings-window-means-overlay =
    { $side ->
        [left] 覆蓋 Lightroom 的左側面板欄。
       *[right] 覆蓋 Lightroom 的右側面板欄。
    }
settings-window-means-free = 獨立的視窗，可移到任何位置。
settings-window-other-side =
    { $side ->
        [left] 緊鄰 Lightroom 視窗左側：右側沒有空間。拖曳外側邊緣可調整寬度。
       *[right] 緊鄰 Lightroom 視窗右側：左側沒有空間。拖曳外側邊緣可調整寬度。
    }
settings-window-drag = 拖曳外側邊緣可調整寬度。
settings-window-click-collapses = 在 Lightroom 中按一下，視窗就會收合成標籤。
settings-window-covers-for-now = 目前覆蓋在 Lightroom 的面板上：Lightroom 處於全螢幕，或旁邊沒有空間。
settings-window-over-full-screen = Lightroom 全螢幕時覆蓋在其面板上。
settings-window-close-becomes-tab = 在 Lightroom 開啟時關閉它，它會變成 Lightroom 邊緣的標籤。
settings-window-free-for-now = 目前為獨立視窗。
settings-window-tab-needs-permission = 要變成 Lightroom 邊緣的標籤，需要「輔助使用」權限。
settings-window-needs-permission = 這需要「輔助使用」權限；在此之前它是獨立視窗。
settings-window-waiting = Lightroom Classic 未開啟：開啟後就會停靠。
settings-window-hidden = Lightroom 的視窗隱藏時，它也會隱藏。
settings-window-side = 側邊
settings-window-side-caption = 視窗位於 Lightroom 視窗的哪一側，以及標籤停放的位置。
settings-window-side-left = 左側
settings-window-side-right = 右側
settings-window-height = 高度
settings-window-height-free = 獨立視窗會保持您設定的大小。
settings-window-height-custom = 由您自訂上下邊緣。
settings-window-height-panels = 與 Lightroom 的面板欄等高。
settings-window-height-custom-waits = 由您自訂上下邊緣，需在 Parvel 停靠於 Lightroom Classic 旁時調整。
settings-window-height-panels-waits = 與 Lightroom 的面板欄等高。自訂高度需在 Parvel 停靠於 Lightroom Classic 旁時設定。
settings-window-height-choice-panels = Lightroom 面板
settings-window-height-choice-panels-short = 面板
settings-window-height-choice-panels-tip = 與 Lightroom 的面板欄等高
settings-window-height-choice-custom = 自訂
settings-window-calibrate = 校準…
settings-window-calibrate-tip = 拖曳視窗邊緣以設定上下位置
settings-window-collapse = 按一下 Lightroom 時收合
settings-window-collapse-over = 隨時可按 Esc 或標籤來收合。
settings-window-collapse-free = 僅適用於覆蓋面板時。獨立視窗可按 Esc 或關閉按鈕收合。
settings-window-collapse-beside = 僅適用於覆蓋面板時。在此可按 Esc 或標籤來收合。

## The dock’s banners above the message box

dock-open-item = 開啟 Parvel
dock-open-item-dev = 開啟 Parvel Dev
dock-permission = 若要停靠在 Lightroom Classic 旁，Parvel 需要「輔助使用」權限：請在「系統設定 › 隱私權與安全性 › 輔助使用」中開啟 Parvel。在此之前它是獨立視窗。
dock-permission-open = 打開系統設定
dock-permission-free = 使用獨立視窗
dock-permission-not-now = 以後再說
dock-permission-not-now-tip = 暫時隱藏 Parvel。在 Lightroom 中選擇「檔案 › 增效模組額外功能 › { $item }」即可再次顯示
dock-closed = Lightroom Classic 已關閉。Lightroom 開啟後，Parvel 會再次停靠在它旁邊。
dock-closed-ok = 好
dock-calibrating = 拖曳此視窗的上下邊緣，使其與 Lightroom 的面板對齊。
dock-calibrating-done = 完成
dock-calibrating-reset = 重設
dock-calibrating-reset-tip = 再次跟隨 Lightroom 的面板

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)

tab-collapse = 收合成 Lightroom 邊緣的標籤（Esc）
tab-show-working = 顯示 Parvel（工作中…）
tab-show-unread = 顯示 Parvel（有新回覆）
tab-show = 顯示 Parvel
