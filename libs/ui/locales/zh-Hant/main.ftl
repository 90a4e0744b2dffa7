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
viewer-zoom-4-tip = 四個點對應一個像素，最近的檢視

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
reading-measured = 已測量 { $spots }
reading-your-points = 您的{ $spots }
reading-spot-separator = { "；" }
