# Parvel のチャットウィンドウ：日本語のメッセージ。
#
# 英語のカタログをメッセージごとに訳し、同じ順序・同じセクションコメントの
# もとに置いています。各メッセージの表示場所、幅、変数、Lightroom の用語に
# ついては英語のカタログのコメントを参照してください。
#
# スタイル：
#  - です／ます調。「あなた」は使わない（主語は省く）。
#  - 引用符は「…」、省略は …、メニューの階層は ›、並んだ数値の間は ·。
#  - 句読点は全角（、。：？！（））。
#  - 製品名・ブランド名（Parvel、Lightroom など）の後には半角スペースを
#    一つ置く（例：「Parvel が編集します」）。「Parvel」は訳さない。
#  - 列挙の区切りは「、」（名前・変更・警告）、「／」（線・測定箇所・AI の
#    結果）、「と」（二つの拡大）。
#  - 写真は「写真 N 枚」と数える。数による切り替え（複数形）は不要。
#  - Lightroom の用語は日本語版 Lightroom Classic に合わせる（ヒストリー、
#    仮想コピー、切り抜き、マスク、プロファイル、カタログ、現像モジュール、
#    ファイル › プラグインエクストラ）。
#  - 改行できない空白が必要な場所には U+00A0 を使い、U+2007、U+2009、
#    U+200A、U+202F は使わない。
#  - 「-short」「-shortest」で終わる ID は、元のメッセージより短くする。
#  - Web サイトのドメインは二つの @ に挟まれたマーカーのまま残す。

## Settings › General › Language

settings-general-language = 言語
settings-general-language-caption = 言語を選ばない場合、ウィンドウは Lightroom の言語に合わせます。
settings-general-language-automatic = 自動 — { $language }
settings-general-language-menu = ウィンドウの言語

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear

header-settings = 設定
header-settings-tip-mac = 設定（⌘,）
header-settings-tip-other = 設定（Ctrl+,）
header-settings-tip-look = { $settings }：「{ $page }」を確認してください
header-settings-tip-looks = { $settings }：「{ $first }」と「{ $second }」を確認してください
header-new-chat = 新規チャット
header-new-chat-tip = Lightroom で選択中の写真について新しいチャットを始めます
header-revert = 全て戻す
header-revert-tip = この写真に対する Parvel のすべてのステップを取り消します
header-undo = 取り消し
header-undo-tip = Parvel の最後のステップを取り消します
header-no-photo = 写真なし
header-virtual-copy = 仮想コピー
header-taken = 撮影日 { $date }
header-photo-id = 写真 ID { $id }
header-connected = Lightroom Classic に接続済み
header-connected-short = 接続済み
header-no-photo-selected = 接続済み、Lightroom で写真が選択されていません
header-no-photo-selected-short = 写真が未選択
header-connecting = Lightroom Classic に接続しています…
header-connecting-short = 接続中…
header-not-connected = Lightroom Classic に接続されていません
header-not-connected-short = 未接続

## Banners above the message box

chat-switch-pending = この回答が終わると { $photo } が開きます。
chat-switch-pending-photo = 写真 { $id }
chat-signed-out-why = { $why }「サインイン」を押すと、ブラウザーで @WEB_DOMAIN@ が開きます。
chat-signed-out = このコンピューターはサインインしていません。「サインイン」を押すと、ブラウザーで @WEB_DOMAIN@ が開きます。
chat-sign-in = サインイン
chat-sign-up = 登録
chat-sign-up-tip = ブラウザーで @WEB_DOMAIN@ の登録ページを開きます
chat-sign-in-asking = サインインコードを要求しています…
chat-sign-in-open = ブラウザーで { $page } を開き、次のコードを入力してください：
chat-page-open = ブラウザーで { $page } を開いてください。
chat-sign-in-opened = ブラウザーで { $site } が開きました。このコードが表示されていることを確認してから承認してください：
chat-sign-in-waiting = 承認を待っています…
chat-sign-in-open-again = ページを再度開く
chat-cancel = キャンセル
chat-unreachable = Parvel に接続できません。再試行しています…
chat-ok = OK
chat-update-available = Parvel { $version } が利用可能です。
chat-not-now = 後で
chat-download = ダウンロード
chat-download-tip = ブラウザーで @WEB_DOMAIN@ のダウンロードページを開きます
chat-plugin-behind = Lightroom の Parvel プラグインがこのウィンドウより古いバージョンです。Lightroom を再起動して Parvel のアップデートを完了してください。
chat-updating = Parvel をアップデートしています…
chat-updating-reopens = 新しいバージョンがインストールされると、Parvel は自動的に再び開きます。
chat-picking = ポイント選択ウィンドウでポイントを指定しています。
chat-picking-count = ポイント選択ウィンドウでポイントを指定しています：現在 { $n } 個。
chat-picking-show = 表示
chat-picking-show-tip = ポイント選択ウィンドウを前面に表示します
chat-picking-cancel-tip = ポイント選択を閉じ、ポイントを元の状態に戻します
chat-picking-done = 完了
chat-picking-done-tip = これらのポイントを次のメッセージに使います

## Mark points, at the left under the message box

chat-points-mark = ポイントを指定
chat-points-waiting = 指定したポイント { $n } 個を次のメッセージと一緒に送ります
chat-points-waiting-short = 指定ポイント { $n } 個
chat-points-remove = 指定したポイントを削除

## The empty chat: Parvel’s hello and things to try

chat-welcome-hello = こんにちは、Parvel です。この写真をどんな仕上がりにしたいか教えてください。Lightroom で変更する様子をその場で見られます。
chat-welcome-abilities = 明るさと色の調整、切り抜きと角度補正、空・被写体・人物の目のマスク、白黒への変換、別のプロファイルの適用などができます。何から始めればよいか迷ったら、私ならどこを変えるか聞いてみてください。変更はそれぞれ Lightroom のヒストリーに 1 ステップとして残り、「取り消し」で戻せます。
chat-welcome-try = 試してみましょう：
chat-suggestion-brighter = 明るく、少し暖かみのある色にしてください
chat-suggestion-sky = 空の青を深くしてください
chat-suggestion-subject = 被写体を際立たせてください
chat-suggestion-straighten = 傾きを補正して、少しきつめに切り抜いてください
chat-suggestion-black-and-white = 白黒にしてみてください
chat-suggestion-what-would-you-change = この写真のどこを変えますか？
chat-welcome-tip = ヒント：チャット内の画像をクリックすると大きく表示され、画像上にポイントを指定してその色について質問できます。

## The strength slider under Parvel’s latest edit

chat-strength = 強さ
chat-strength-less = 弱く
chat-strength-more = 強く
chat-strength-tip = 「{ $edit }」の強さ：好みに合わせてドラッグ（メッセージ不要、クレジット消費なし）

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover

chat-feedback-good = 良い回答
chat-feedback-bad = 良くない回答
chat-feedback-thanks = ご意見ありがとうございます
chat-feedback-text-hint = 何が問題でしたか？（任意）
chat-feedback-send = 送信
chat-feedback-close = 閉じる

## The message box

chat-hint-signed-out = サインインすると Parvel とチャットできます
chat-hint = 写真の編集や質問を Parvel にどうぞ
chat-hint-waiting = 写真を待っています…
chat-send = 送信
chat-stop = 停止

## Errors in the chat

chat-error-updating-itself = このバージョンの Parvel はアップデートが必要です。自動でアップデート中で、まもなく再び開きます。
chat-error-get-credits = クレジットを入手
chat-error-buy-credits = クレジットを購入
chat-error-try-again = 再試行

## Pictures in the chat

chat-thumb-tip = クリックすると大きく表示します
chat-image-missing = （画像を表示できません）
chat-crop-whole = 画像全体（現在の切り抜きを枠で表示）
chat-crop-proposal = 切り抜きの提案（未適用）

## Questions (a dialog over the chat)

chat-confirm-revert-title = Parvel のすべてのステップを戻しますか？
chat-confirm-revert-body = 写真を Parvel の最初のステップより前の状態に戻します（{ $steps } ステップ）。記録は Lightroom のヒストリーに残ります。
chat-confirm-revert = 全て戻す
chat-confirm-revert-anyway-title = それでもすべて戻しますか？
chat-confirm-undo-anyway-title = それでも取り消しますか？
chat-confirm-changed-by-hand = Parvel の最後のステップの後に、写真が手動で変更されています（{ $settings }）。続けると、その変更は破棄されます。
chat-confirm-revert-anyway = それでも戻す
chat-confirm-undo-anyway = それでも取り消す
chat-confirm-sign-out-title = サインアウトしますか？
chat-confirm-sign-out-shared = このコンピューターは共有トークンでサインインしています。サインアウトするとこのコンピューターからトークンが削除されます。「サインイン」で元に戻せます。
chat-confirm-sign-out-body = このコンピューターはサインインしています。サインアウトすると、このコンピューターと @WEB_DOMAIN@ からサインインが削除されます。「サインイン」で元に戻せます。
chat-confirm-sign-out-body-device = このコンピューター（{ $device }）はサインインしています。サインアウトすると、このコンピューターと @WEB_DOMAIN@ からサインインが削除されます。「サインイン」で元に戻せます。
chat-confirm-sign-out-body-email = このコンピューターは { $email } としてサインインしています。サインアウトすると、このコンピューターと @WEB_DOMAIN@ からサインインが削除されます。「サインイン」で元に戻せます。
chat-confirm-sign-out-body-device-email = このコンピューター（{ $device }）は { $email } としてサインインしています。サインアウトすると、このコンピューターと @WEB_DOMAIN@ からサインインが削除されます。「サインイン」で元に戻せます。
chat-confirm-sign-out = サインアウト
chat-confirm-cancel = キャンセル

## The large view: an image of the chat open large

viewer-title-with-message = メッセージと一緒に送った画像
viewer-title-with-search = 検索と一緒に送った画像
viewer-title-your-points = 指定したポイント
viewer-title-measured = 測定箇所
viewer-title-mark-points = ポイントを指定
viewer-title-close-up = 拡大 { $n }
viewer-title-image = 画像
viewer-back = 戻る
viewer-back-tip = チャットに戻ります（Esc）
viewer-mark-points = ポイントを指定
viewer-mark-points-tip = この画像上にポイントを指定して、その色について質問します
viewer-image = 画像
viewer-image-not-loaded = 画像を読み込めませんでした。
viewer-overview = 画像全体の概観
viewer-zoom-fit = 全体
viewer-zoom-fit-tip = 画像全体を表示します（Z、または ⌘0 / Ctrl+0）
viewer-zoom-1-tip = 画像の 1 ピクセルを 1 ポイントで表示します。エージェントが測定する倍率です（Z）
viewer-zoom-2-tip = 1 ピクセルを 2 ポイントで表示
viewer-zoom-4-tip = 1 ピクセルを 4 ポイントで表示（最大）

## The point picker (the large view with a list of points)

picker-cancel = キャンセル
picker-cancel-tip = ポイントを元の状態に戻します（Esc）
picker-done = 完了
picker-done-tip = これらのポイントを次のメッセージに使います（Return）
picker-clear-all = すべて消去
picker-clear-all-tip = すべてのポイントを削除します
picker-guidance-first = 写真をクリックしてポイントを最大 { $max } 個指定します。
picker-guidance-first-short = 写真をクリックしてポイントを指定します。
picker-count = { $n } / { $max } 個。
picker-guidance-add = { $count }写真をクリックして追加、ポイントをドラッグして移動、クリックして削除します。
picker-guidance-add-move = { $count }クリックで追加、ドラッグで移動。
picker-guidance-add-short = { $count }クリックで追加、ポイントをクリックで削除。
picker-guidance-full = { $count }ポイントをドラッグで移動、クリックで削除します。
picker-guidance-full-short = { $count }ポイントをクリックで削除。
picker-empty = ここに測定値が表示されます。「完了」を押すと、ポイントを次のメッセージに使います。
picker-replaces = ここで指定したポイントは、別の画像で待機中のポイント { $n } 個を置き換えます。
picker-no-reading = 測定値なし：画像を読み込めませんでした
picker-remove-point = ポイント { $n } を削除

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)

reading-line = { $label }：L { $l } a { $a } b { $b }、sRGB { $red } { $green } { $blue }
reading-line-flagged = { $reading }（{ $flags }）
reading-flag-uneven = ムラあり
reading-flag-clipped = クリップ
reading-flag-beyond-srgb = sRGB の範囲外
reading-flag-separator = { "、" }
reading-flags = （{ $flags }）
reading-column-l = L
reading-column-a = a
reading-column-b = b
reading-column-srgb = sRGB
reading-point = ポイント { $n }
reading-here = ここ
reading-measured = 測定：{ $spots }
reading-your-points = 指定：{ $spots }
reading-spot-separator = { "／" }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)

status-reading-photo = 写真を読み込んでいます
status-unchanged = 前回のレンダリングから変更がないため、レンダリングしません
status-rendering = 写真をレンダリングしています
status-preview-out-of-date = Lightroom のプレビューが最新ではありません。そのまま送信しました
status-no-preview = Lightroom にこの写真のプレビューがありません。送信していません
status-rendering-full-size-again = 細部を再確認するため、写真を原寸でレンダリングしています
status-rendered = { $source }から { $width }x{ $height } をレンダリングしました（{ $seconds } 秒）
status-rendered-converted = { $source }から { $width }x{ $height } をレンダリングしました（{ $seconds } 秒）、{ $colour }
status-rendered-from-preview = プレビュー（{ $width }x{ $height }）
status-rendered-from-export = 書き出し
status-rendered-from-export-because = 書き出し（プレビュー：{ $why }）
status-rendered-colour = { $profile } から sRGB に変換
status-computing-ai-selection = Lightroom が AI 選択範囲を計算しています
status-rendering-to-measure = 測定のために写真をレンダリングしています
status-rendering-to-compare = 比較のために写真をレンダリングしています
status-rendering-full-size = 写真を原寸でレンダリングしています
status-crop-drawn = 切り抜きを前の画像に描画しました：{ $path }
catalog-searching = カタログを検索しています…
catalog-going-back = 検索前の写真に戻っています…

## The chat: one line per thing the agent did (a full line of the chat, wraps)

step-applied = 「{ $name }」を適用しました（{ $changes }）
step-applied-unlisted = 「{ $name }」を適用しました
step-changes-separator = { "、" }
step-not-applied = 適用されませんでした：{ $why }
step-not-measured = 測定されませんでした：{ $why }
step-profile-groups = プロファイルグループを一覧表示しました
step-profiles = 「{ $query }」に一致するプロファイルを探しました
step-searched-nothing = カタログを検索しました：一致なし
step-searched-shown = カタログを検索しました：写真 { $n } 枚、コレクション「{ $collection }」に表示
step-searched-not-shown = カタログを検索しました：写真 { $n } 枚、表示なし
step-searched = カタログを検索しました
step-returned = 検索前に Lightroom が表示していた写真に戻りました
step-described-search-off = 写真検索がオフです：説明は読み込んでいません
step-described-needs-purchase = 写真検索はクレジットの購入後に使えます：説明は読み込んでいません
step-described-needs-plan = 写真検索はプランに含まれています：説明は読み込んでいません
step-described-this = この写真についての写真検索の説明を読み込みました
step-described-photo = 写真 { $id } についての写真検索の説明を読み込みました
step-not-described-this = 写真検索にはこの写真の説明がまだありません
step-not-described-photo = 写真検索には写真 { $id } の説明がまだありません
step-described = 写真検索の説明を読み込みました
step-looked-up = Lightroom のヘルプで「{ $query }」を調べました
step-looked-up-nothing = Lightroom のヘルプで「{ $query }」を調べました：一致なし
step-compared = 写真を Parvel の最初の編集前の元の状態と比較しました
step-nothing-to-compare = 比較対象なし：Parvel の編集は適用されていません
step-looked-closer = { $view }を詳しく確認しました
step-looked-closer-two = { $first }と{ $second }を詳しく確認しました
step-looked-closer-separator = { "と" }
step-level = 直線を測定しました：{ $lines }
step-level-none = 直線を測定しました：見つかりませんでした
step-level-separator = { "／" }
step-level-colour =
    { $colour ->
        [red] 赤
        [yellow] 黄
        [cyan] シアン
        [magenta] マゼンタ
        [lime] ライム
        [orange] オレンジ
       *[white] 白
    }
step-level-is-level = { $colour }の線は水平です
step-level-is-plumb = { $colour }の線は垂直です
step-level-falls = { $colour }の線は右下がりに { $degrees }° 傾いています
step-level-rises = { $colour }の線は右上がりに { $degrees }° 傾いています
step-level-leans-right = { $colour }の線は右に { $degrees }° 傾いています
step-level-leans-left = { $colour }の線は左に { $degrees }° 傾いています

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)

caption-with-your-message = メッセージと一緒に送信
caption-sent-with-search = 検索と一緒に送信
caption-after = 「{ $name }」の適用後
caption-after-an-apply = 適用後
caption-original = Parvel の最初の編集前
caption-now = 現在
caption-closer = 「{ $label }」（{ $zoom } %）
caption-level = 測定した直線と、それぞれの横に破線の水平線または垂直線
caption-after-undo = 取り消し後
caption-after-revert = すべて戻した後
caption-photo-now = 現在の写真

## The chat: notes (a full line of the chat, wraps)

note-undid = { $names }を取り消しました。
note-undid-name = 「{ $name }」
note-names-separator = { "、" }
note-reverted = Parvel のすべてのステップを戻しました（{ $names }）。
note-switched = このチャットを { $photo } に切り替えました。
note-not-saving-disk-full = ディスクがいっぱいのため、このチャットは保存されていません。編集は続けられます。今後のチャットを残すには空き容量を確保してください。
note-not-saving = このチャットは保存できないため、次回は表示されません。編集は続けられます。
note-undo-not-saved-disk-full = ディスクがいっぱいのため、Parvel はこの編集の取り消し情報を保存できず、編集を行いませんでした。空き容量を確保して再試行してください。
note-undo-not-saved = Parvel はこの編集の取り消し情報を保存できなかったため、編集を行いませんでした。再試行してください。
note-journal-damaged = この写真の Parvel の取り消し履歴が破損していたため、リセットしました。Lightroom のヒストリーにはすべてのステップが残っています。
note-hand-edit = この編集の後に Lightroom で写真を変更したため、ここでは強さを変更できません。
note-render-stale = この写真の Lightroom のプレビューが最新ではないため、Parvel は正確にレンダリングしています。そのたびにヒストリーに「書き出し」のステップが追加されます。Lightroom で別の写真を選択してから、この写真を選択し直すと解消します。
note-preview-blank = この写真の Lightroom のプレビューが空白のため、Parvel が写真を自分でレンダリングしています。そのたびにヒストリーに「書き出し」のステップが追加されます。Lightroom のプレビューを直すには、ライブラリモジュールで ライブラリ › プレビュー › 標準サイズプレビューを作成 を選択してください。
note-low-disk-renders = ディスク「{ $drive }」がほぼいっぱいです（空き { $free }）。空き容量が増えるまで Lightroom は写真のプレビューを作成できません。空き容量を確保してください。
note-low-disk = ディスク「{ $drive }」がほぼいっぱいです（空き { $free }）。Lightroom が写真のプレビューを作成するには空き容量が必要です。編集の前に空き容量を確保してください。
disk-size-megabytes = { $size } MB
disk-size-gigabytes = { $size } GB
note-analysis-kept =
    Lightroom は写真に{ $what ->
        [upright] 「Upright」
        [lens-profile] 「レンズプロファイル」
       *[both] 「Upright」と「レンズプロファイル」
    }の解析データを残しました（Lightroom の外からは削除できません）。設定は再びオフになり、以前のレンダリングと照合して画像が変わっていないことを確認済みです。
note-ai-elsewhere = このマスクの計算中に、Lightroom は写真のほかの AI 結果も更新しました：{ $results }。
note-ai-elsewhere-separator = { "／" }
note-points-unmeasured = 指定したポイント（{ $n } 個）は送信されませんでした：測定できませんでした（{ $error }）。最新の画像上で指定し直してください。
note-points-image-too-old = 指定したポイント（{ $n } 個）は送信されませんでした：指定した画像が古すぎて、同じ箇所を指しているか確認できません。最新の画像上で指定し直してください。
note-points-framing-changed = 指定したポイント（{ $n } 個）は送信されませんでした：指定した画像の後に写真の構図（切り抜き、変形、向き）が変わりました。最新の画像上で指定し直してください。

## The chat: how a turn ended without an answer (a full line of the chat, wraps)

ended-call-cap = ここで停止しました：1 つのメッセージで実行できるステップ数には上限があります。続けるには別のメッセージを送信してください。
ended-cancelled = 停止しました。
ended-refused = Parvel はこの件をお手伝いできません：{ $explanation }
ended-refused-plain = Parvel はこの件をお手伝いできません。
ended-truncated = 回答が途中で切れました。再試行するか、一度に頼む内容を減らしてください。
ended-server-failed = 停止しました：問題が発生しました。
ended-failed = 停止しました：{ $why }
ended-out-of-credits = 停止しました：クレジットがなくなりました。
ended-out-of-credits-buy = 停止しました：クレジットがなくなりました。{ $url } でクレジットを購入してください
ended-paused-limit-buy = 停止しました：自動チャージが今月の上限に達しました。{ $url } でクレジットを購入してください
ended-card-declined-buy = 停止しました：カードが拒否されたため、クレジットは追加されませんでした。{ $url } でクレジットを購入してください
ended-reload-pending = 停止しました：クレジットを追加中です。少し待ってから再試行してください。
ended-out-of-credits-plan = 停止しました：クレジットがなくなりました。{ $url } でプランを選択またはアップグレードしてください

### Errors, the account, credits and billing.

## Errors: a red row in the chat (with Try again where it helps), or the line under the header when Lightroom cannot be reached. Whole sentences; the row wraps

error-ai-update-pending = Lightroom にこの写真の使用可能なプレビューがなく、正確にレンダリングすると、先に写真の AI 編集の更新を求められます。現像モジュールのツールストリップの端にある回転矢印で更新するか、Lightroom で別の写真を選択してからこの写真を選択し直して、再試行してください。
error-unreachable = 現在 Parvel に接続できません。インターネット接続を確認してから再試行してください。
error-server-slow = Parvel から時間内に応答がありませんでした。インターネット接続を確認してから再試行してください。
error-call-in-progress = Parvel は前回のリクエストをまだ処理しています。1 分ほどしてから再試行してください。
error-unsupported-client = このバージョンの Parvel はアップデートが必要です。
error-out-of-credits = クレジットがなくなりました。@WEB_DOMAIN@ でプランを選択またはアップグレードしてから、再試行してください。
error-not-signed-in = このコンピューターはサインインしていません。サインインしてから再試行してください。
error-busy = Parvel は現在混み合っています。1 分ほどしてから再試行してください。
error-sign-in-unchecked = Parvel は現在サインインを確認できませんでした。1 分ほどしてから再試行してください。
error-cannot-take = Parvel はこのリクエストを受け付けられませんでした。新しいチャットを始めるか、一度に頼む内容を減らしてください。
error-server-failed = Parvel 側で問題が発生しました。少し待ってから再試行してください。
error-crashed = Parvel で問題が発生しました。再試行するか、新しいチャットを始めてください。
error-disk-full = ディスクがいっぱいです。空き容量を確保してから再試行してください。
error-low-disk = ディスク「{ $drive }」がほぼいっぱいです（空き { $free }）。空き容量が増えるまで Lightroom は写真のプレビューを作成できません。空き容量を確保してから再試行してください。
error-window-behind = このバージョンの Parvel は Lightroom のプラグインより古いため、アップデートが必要です。
error-restart-lightroom = Lightroom を再起動して Parvel のアップデートを完了してください。
error-no-bridge = Lightroom Classic が起動していないか、Parvel プラグインが有効になっていません。
error-not-answering = Lightroom の Parvel プラグインが応答しません。Lightroom が処理中の場合は少しお待ちください。そうでない場合は、プラグインを再読み込みしてください（ファイル › プラグインマネージャー）。
error-no-target-photo = Lightroom で写真が選択されていません。写真を選択して再試行してください。
error-could-not-read = 写真を読み込めませんでした。Lightroom Classic が起動していて、写真が選択され、現像モジュールが表示されていることを確認してください。
error-original-missing = Lightroom がこの写真の元のファイルを見つけられないため、Parvel は写真を表示も編集もできません。接続されていないドライブにある場合は接続してください。または、スマートプレビューを作成すると（ライブラリ › プレビュー › スマートプレビューを作成）、元のファイルなしで編集できます。
error-lightroom = Lightroom は要求された処理を実行できませんでした：{ $detail }
error-other = 問題が発生しました：{ $detail }
error-stale-image = この写真の Lightroom の画像が最新ではなく、Parvel は正確にレンダリングできませんでした。Lightroom で別の写真を選択してからこの写真を選択し直して、再試行してください。
error-stale-image-ai = この写真の Lightroom の画像が最新ではなく、正確にレンダリングすると、先に写真の AI 編集の更新を Lightroom から求められます。Lightroom で別の写真を選択してからこの写真を選択し直して、再試行してください。AI 編集を更新すると（現像モジュールのツールストリップの端にある回転矢印）、Parvel が正確にレンダリングできるようにもなります。
error-other-photo = Lightroom で別のカタログが開いているため、このチャットの写真がありません。続けるには写真を選択してください。
error-updating-itself = Parvel は自動でアップデート中で、まもなく再び開きます。
error-needs-update = このバージョンの Parvel はアップデートが必要です。「ダウンロード」を押すと @WEB_DOMAIN@ が開き、最新バージョンを入手できます。
error-signed-out-by-server = Parvel のサーバーがこのコンピューターをサインアウトしました。
error-snapshot-failed = ポイントを指定するための写真の画像を取得できませんでした。{ $error }
error-strength-failed = 強さを変更できませんでした：{ $error }
error-undo-failed = 取り消せませんでした：{ $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)

state-waiting = Parvel を待っています… { $seconds } 秒
state-opening = 写真を開いています…
state-restoring = 写真を復元しています…
state-rendering = Lightroom から写真を取得しています…
state-stopping = 停止しています…
state-starting = 開始しています…
state-thinking = 考えています…
state-writing = 回答を書いています…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own

state-server-tag-dev-host = 開発 · { $host }
state-server-tag-dev = 開発
state-server-tag-dev-tip = 開発ビルド：設定は「{ $folder }」、サーバーは { $server }
state-server-tag-other-tip = サーバー { $server }（このビルド本来のサーバー { $default } ではありません）

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)

credits-footer-dollars = このウィンドウで { $dollars }
credits-footer-spent = このウィンドウで { $spent } クレジット
credits-footer-used = { $spent } クレジット使用
credits-footer-spent-left = このウィンドウで { $spent } クレジット · 残り { $left }
credits-footer-left = 残り { $left } クレジット
credits-footer-balance = { $left } クレジット

## The footer credits’ tooltip

credits-tip-auto-reload = 自動チャージ：{ $auto_reload }。
credits-tip-plan-until = { $plan } プラン。今月のクレジットは { $day } まで有効です。
credits-tip-plan = { $plan } プラン。
credits-tip-no-plan-until = プラン未加入：{ $site } で選択してください。今月のクレジットは { $day } まで有効です。
credits-tip-no-plan = プラン未加入：{ $site } で選択してください。

## Settings › Account: the account’s facts, label and value (labels about 14 characters)

account-row-signed-in = サインイン
account-row-email = メール
account-row-device = デバイス
account-row-plan = プラン
account-row-credits = クレジット
account-row-auto-reload = 自動チャージ
account-row-month-ends = 月の終了日
account-row-version = バージョン
account-shared-token = 共有トークンで（アカウントなし）
account-plan-none = まだありません
account-credits-left = 残り { $credits }

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)

account-signed-in-just-now = たった今
account-signed-in-minutes = { $n } 分前
account-signed-in-hours = { $n } 時間前
account-signed-in-days = { $n } 日前
account-signed-in-on = { $day }

## Notes about signing in and out, above the message box until dismissed

account-signed-in = サインインしました。
account-signed-in-as = { $email } としてサインインしました。
account-signed-in-warning = サインインしました。{ $warning }
account-signed-in-as-warning = { $email } としてサインインしました。{ $warning }
account-not-saved = サインイン情報を保存できませんでした（{ $error }）。Parvel を閉じるまで有効です。
account-nowhere-to-save = サインイン情報を保存できませんでした（ここには Parvel の設定フォルダーがありません）。Parvel を閉じるまで有効です。
account-server-refuses = Parvel のサーバー（{ $server }）は { $web } からのサインインを受け付けません。
account-not-removed = { $error } からサインイン情報を削除できませんでした。
account-sign-in-unreachable = @WEB_DOMAIN@ に接続できませんでした（{ $why }）。
account-sign-in-expired = 承認される前にサインインコードの有効期限が切れました。新しいコードを取得するには、もう一度サインインしてください。
account-sign-in-denied = サインインは承認されませんでした。
account-sign-in-invalid = サインインコードが受け付けられませんでした。新しいコードを取得するには、もう一度サインインしてください。
account-sign-in-too-many = このアドレスからのサインインコードの要求が多すぎます。{ $minutes } 分後に再試行してください。
account-sign-in-too-many-later = このアドレスからのサインインコードの要求が多すぎます。後で再試行してください。
account-sign-in-failed = サインインに失敗しました：{ $why }。
account-sign-in-cancelled = サインインはキャンセルされました。
account-site-unreachable = Web サイトに接続できませんでした
account-not-revoked = @WEB_DOMAIN@ でサインインが取り消されていません（{ $why }）。{ $page } でこのコンピューターをサインアウトするまで有効です。
account-signed-out-problems = ここではサインアウトしました。{ $problems }

## Money and credit packs (credits bought in packs, with auto-reload)

billing-money-cents = { $dollars }
billing-auto-reload-on = オン：{ $threshold } クレジットを下回ると { $reload } をチャージ、今月 { $reloaded } / { $limit }
billing-auto-reload-paused = 今月の上限 { $limit } に達したため一時停止中
billing-auto-reload-declined = カードが拒否されました
billing-auto-reload-off = オフ

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words

billing-out-of-credits = クレジットがなくなりました。
billing-limit-reached-amount = 自動チャージが今月の上限 { $limit } に達しました。
billing-limit-reached = 自動チャージが今月の上限に達しました。
billing-card-declined = カードが拒否されたため、クレジットは追加されませんでした。
billing-reload-pending = クレジットを追加中です。少し待ってから再試行してください。
billing-buy-then-try = { $sentence }「クレジットを購入」を押すと { $site } が開きます。その後、再試行してください。
billing-buy = { $sentence }「クレジットを購入」を押すと { $site } が開きます。
billing-plans-chat =
    { $plan ->
        [none] クレジットがなくなりました。「クレジットを入手」を押すと { $site } が開き、プランを選択できます。その後、再試行してください。
        [plan] 今月のクレジットを使い切りました。「クレジットを入手」を押すと { $site } が開き、アップグレードしてすぐにクレジットを増やせます。その後、再試行してください。
       *[unknown] クレジットがなくなりました。「クレジットを入手」を押すと { $site } が開き、プランの選択またはアップグレードができます。その後、再試行してください。
    }
billing-plans-note =
    { $plan ->
        [none] クレジットがなくなりました。「クレジットを入手」を押すと { $site } が開き、プランを選択できます。
        [plan] 今月のクレジットを使い切りました。「クレジットを入手」を押すと { $site } が開き、アップグレードしてすぐにクレジットを増やせます。
       *[unknown] クレジットがなくなりました。「クレジットを入手」を押すと { $site } が開き、プランの選択またはアップグレードができます。
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)

billing-row-price = 料金
billing-row-catalog = このカタログ
billing-row-credits = クレジット残高
billing-per-thousand = 写真 { $photos } 枚あたり約 { $credits } クレジット（約 { $price }）。
billing-catalog-not-counted = 未集計：Lightroom Classic が開いていません。
billing-catalog-counting = 写真を数えています…
billing-catalog-none = 写真はまだありません。
billing-catalog-all-free = 写真 { $photos } 枚、すべて無料インデックスの範囲内です。
billing-catalog-photos = 写真 { $photos } 枚。
billing-catalog-beyond = 写真 { $photos } 枚、うち { $paid } 枚は無料インデックスの範囲外：約 { $credits } クレジット（約 { $price }）。
billing-catalog-cost = 写真 { $photos } 枚：約 { $credits } クレジット（約 { $price }）。
billing-credits-enough = { $have } クレジット。このカタログには十分です。
billing-credits-reloads = { $have } クレジット。自動チャージで { $reload } を約 { $reloads } 回チャージします。
billing-credits-pauses-limit = { $have } クレジット。このカタログには約 { $needed } 回のチャージが必要ですが、上限は月 { $limit } のため、写真 { $photos } 枚前後でインデックス作成が一時停止し、自動チャージを再開するまで止まります。
billing-credits-pauses-left = { $have } クレジット。このカタログには約 { $needed } 回のチャージが必要ですが、今月はあと { $left } 回のため、写真 { $photos } 枚前後でインデックス作成が一時停止し、自動チャージを再開するまで止まります。
billing-credits-keeps = { $have } クレジット。インデックス作成は編集用に { $keep } クレジットを残すため、クレジットを追加購入すると続行します。
billing-credits-covers = { $have } クレジット。写真約 { $photos } 枚分です。その後インデックス作成は編集用に { $keep } クレジットを残して一時停止し、クレジットを追加購入するまで止まります。
billing-start-indexing = インデックス作成を開始
billing-start-indexing-price = インデックス作成を開始（約 { $price }）

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)

search-time-under-minute = 1 分未満
search-time-minutes = 約 { $n } 分
search-time-hours = 約 { $n } 時間
search-time-days = 約 { $n } 日

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)

search-sentence-off = 写真検索はオフです。
search-sentence-not-signed-in = このコンピューターがサインインするまで、インデックス作成は待機します。
search-sentence-no-catalog = Lightroom Classic を待っています。
search-sentence-updating = Parvel のアップデート後のインデックス更新中です。初回のみ 1 分ほどかかります。
search-sentence-crashed = 内部エラーによりインデックス作成が停止しました。1 分後に再開します。
search-sentence-crashed-stopped = 内部エラーによりインデックス作成が停止しました。次に Parvel を開いたときに再開します。
search-sentence-scanning = カタログを読み込んでいます。その後インデックス作成を開始します。
search-sentence-indexing = バックグラウンドでインデックスを作成しています。
search-sentence-up-to-date = 最新の状態です。
search-sentence-needs-plan = 一時停止中：写真検索はプランに含まれています。
search-sentence-needs-purchase = 一時停止中：写真検索はクレジットの購入後に使えます。
search-sentence-paused-battery = バッテリー駆動中は一時停止します。
search-sentence-paused-agent-turn = Parvel の作業中は一時停止します。
search-sentence-paused-point-picker = ポイントの指定中は一時停止します。
search-sentence-paused-lightroom-busy = Lightroom が独自の処理中のため一時停止しています。数分ごとに再確認します。
search-sentence-paused-lightroom-closed = Lightroom Classic が開くまで一時停止します。
search-sentence-paused-by-you = 手動で一時停止しました。
search-sentence-paused-server = しばらく一時停止中：Parvel が混み合っています。
search-sentence-paused-low-disk = ディスクがほぼいっぱいのため一時停止しています。
search-sentence-paused-lightroom-memory = Lightroom が大量のメモリを使用しているため一時停止しています（再起動するとメモリが解放されます）。
search-sentence-paused-window-closed = このウィンドウが閉じている間は一時停止します。
search-sentence-free-index-used = 無料インデックスを使い切りました。
search-sentence-free-index-other-catalog = 無料インデックスは別のカタログで使用中です。
search-sentence-no-credits = 一時停止中：クレジットがなくなりました。
search-sentence-disk-full = 停止中：ディスクがいっぱいです。空き容量を確保すると、インデックス作成は自動的に再開します。
search-sentence-rebuilding = 写真のインデックスが破損していたため、Parvel のコピーから再構築しています。
search-sentence-credits-kept = 一時停止中：インデックス作成は編集用に { $n } クレジットを残します。

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)

search-waiting = 写真 { $n } 枚がインデックス未作成です。インデックス作成には約 { $credits } クレジットかかります。

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)

search-free-not-started-limit = 未開始（写真 { $n } 枚まで）
search-free-not-started = 未開始
search-free-used-of = 写真 { $n } 枚中 { $used } 枚を使用
search-free-this-catalog = このカタログで使用中
search-free-used = 使用済み
search-free-other-catalog = 別のカタログで使用中
search-free-none = このアカウントにはありません

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)

search-footer-crashed = 写真検索がエラーで停止しました
search-footer-crashed-short = 検索停止
search-footer-sign-in = 写真検索：サインインしてインデックス作成
search-footer-sign-in-short = 要サインイン
search-footer-restart = 写真検索：Lightroom を再起動してください
search-footer-restart-short = Lightroom を再起動
search-footer-waiting-lightroom = 写真検索：Lightroom を待っています
search-footer-waiting-lightroom-short = Lightroom 待ち
search-footer-updating = 写真検索：インデックスを更新しています…
search-footer-updating-short = インデックス更新中…
search-footer-scanning = カタログを読み込み中 { $seen } / { $total }
search-footer-scanning-percent = カタログを読み込み中 { $percent }
search-footer-scanning-short = 読み込み中 { $percent }
search-footer-scanning-shortest = { $percent }
search-footer-indexing = 写真のインデックスを作成中 { $indexed } / { $total }
search-footer-indexing-short = インデックス作成中 { $indexed } / { $total }
search-footer-indexing-percent = 作成中 { $percent }
search-footer-indexing-shortest = { $percent }
search-footer-waiting = 説明を待っています（{ $n } 件）
search-footer-waiting-short = { $n } 件待機中
search-footer-failed = 写真 { $n } 枚のインデックスを作成できませんでした
search-footer-failed-short = { $n } 枚が未作成
search-footer-paused = インデックス作成を一時停止中：{ $reason }
search-footer-paused-short = 一時停止：{ $reason }
search-footer-paused-shortest = 一時停止
search-footer-free-used = 無料インデックス使用済み：写真 { $n } 枚が待機中
search-footer-free-used-short = 無料枠使用済み
search-footer-free-other-catalog = 無料インデックスは別のカタログで使用中
search-footer-free-other-catalog-short = 無料枠使用中
search-footer-credits-low = インデックス作成を一時停止中：クレジット不足
search-footer-credits-low-short = クレジット不足
search-footer-out-of-credits = インデックス作成を一時停止中：クレジット切れ
search-footer-out-of-credits-short = クレジット切れ
search-footer-disk-full = インデックス作成を停止：ディスクがいっぱいです
search-footer-disk-full-short = ディスク満杯
search-footer-rebuilding = 写真のインデックスを再構築しています
search-footer-rebuilding-short = 再構築中

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)

search-pause-short-battery = バッテリー駆動中
search-pause-short-agent-turn = Parvel が作業中
search-pause-short-point-picker = ポイント指定中
search-pause-short-lightroom-busy = Lightroom が処理中
search-pause-short-lightroom-closed = Lightroom が終了
search-pause-short-by-you = 手動で停止
search-pause-short-server = Parvel が混雑中
search-pause-short-low-disk = 空き容量不足
search-pause-short-lightroom-memory = Lightroom を再起動
search-pause-short-window-closed = ウィンドウが非表示
search-pause-short-needs-plan = プランが必要
search-pause-short-needs-purchase = クレジットを購入

## Photo search: the footer line’s tooltip

search-footer-tip = 写真検索：インデックス作成の状況と設定
search-footer-tip-words = 写真検索：{ $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)

search-list-off = オフ
search-list-on = オン
search-list-crashed = エラーで停止
search-list-needs-credits = クレジットが必要
search-list-needs-plan = プランが必要
search-list-paused = 一時停止中
search-list-waits-sign-in = サインイン待ち
search-list-restart = Lightroom を再起動
search-list-waits-lightroom = Lightroom 待ち
search-list-updating = インデックス更新中
search-list-reading = カタログを読み込み中
search-list-up-to-date = 最新
search-list-indexed = { $percent } 作成済み
search-list-up-to-date-failed = 最新、{ $n } 枚失敗
search-list-paused-battery = バッテリー駆動中は停止
search-list-paused-low-disk = 一時停止：空き容量不足
search-list-free-used = 無料枠使用済み
search-list-free-in-use = 無料枠使用中
search-list-credits-low = クレジット不足
search-list-out-of-credits = クレジット切れ
search-list-disk-full = ディスク満杯
search-list-rebuilding = インデックス再構築中

## Settings › Photo search while off: the enable page

search-enable-sentence = カタログ内の写真を、写っている内容で（例：「グレーの猫の写真」）チャットから探せます。そのために、Parvel はまずカタログのインデックスを作成します。
search-enable-sent = 送信される内容
search-enable-sent-words = このカタログ内のすべての写真の小さなプレビュー。
search-enable-goes = 送信先
search-enable-goes-words = Parvel のサーバーを経由して AI プロバイダーへ送られ、説明の作成後に削除されます。
search-enable-kept = 保存される内容
search-enable-kept-words = 説明はアカウントがある間、当社のサーバーに保存されます（プレビューは説明の作成後にサーバーから削除されます）。インデックスはこのコンピューターに保存されます。
search-enable-included = 含まれる内容
search-enable-included-words = 写真 100,000 枚までのインデックス作成（アカウントごとに 1 回）。
search-enable-runs = 実行するタイミング
search-enable-runs-words = Lightroom Classic とこのウィンドウが開いている間、バックグラウンドで実行します。
search-needs-plan-line = 写真検索はプランに含まれています。
search-needs-purchase-line = 写真検索はクレジットの購入後に使えます。
search-turn-on = オンにする
search-turn-on-tip = 写真検索をオンにして、このカタログのインデックス作成を開始します
search-start-indexing = インデックス作成を開始
search-start-indexing-waits-tip = Lightroom Classic でこのカタログの写真が数え終わるまで待機します
search-start-indexing-tip = 写真検索をオンにして、このカタログのインデックス作成を開始します。無料インデックスの範囲外の写真にはクレジットを使用します
search-subscribe = プランに加入
search-subscribe-tip = @WEB_DOMAIN@ のプランのページを開きます。写真検索は Basic と Pro のすべてのプランに含まれています
search-buy-credits = クレジットを購入
search-buy-credits-tip = @WEB_DOMAIN@ のアカウントページを開き、クレジットを購入できます

## Settings › Photo search while on

search-switch = 写真検索
search-switch-caption = 写っている内容で、どの写真でもチャットから探せます。
search-switch-tip = オフにするとインデックス作成と検索を停止します。インデックスは再びオンにするときのために保持されます
search-this-catalog = このカタログ
search-rendering-previews = プレビューを作成中：Lightroom がプレビューのない写真のプレビューを作成しています（時間がかかる処理です）。
search-runs-while = インデックス作成は、このウィンドウと Lightroom Classic が開いている間に実行されます。ウィンドウは折りたたんでもかまいません。
search-resume = 再開
search-resume-tip = インデックス作成を再開します
search-pause = 一時停止
search-pause-tip = インデックス作成を一時停止します
search-row-catalog = カタログ
search-row-to-send = 送信待ち
search-row-being-described = 説明を作成中
search-row-time-left = 残り時間
search-catalog-photos = 写真 { $n } 枚
search-catalog-photos-videos = 写真 { $n } 枚（ビデオ { $videos } 本を除く）
search-progress-reading = カタログを読み込み中：{ $seen } / { $total }
search-progress-indexed = 写真 { $total } 枚中 { $indexed } 枚のインデックスを作成済み
search-failed = 写真 { $n } 枚のインデックスを作成できませんでした
search-failed-caption = Lightroom からプレビューを取得できなかったか、Parvel が説明を作成できませんでした。1 週間後に再試行します。
search-retry = 今すぐ再試行
search-retry-tip = プレビューを今すぐ作成し直して再送信します
search-indexing = インデックス作成
search-speed = 速度
search-speed-gentle = 控えめ
search-speed-normal = 標準
search-speed-fast = 高速
search-speed-gentle-caption = ゆっくりインデックスを作成し、Lightroom とこのコンピューターの処理をほとんど妨げません。
search-speed-normal-caption = 作業中も一定のペースでインデックスを作成します。
search-speed-fast-caption = Lightroom がプレビューを作成できる限りの速さでインデックスを作成します。その間、Lightroom の動作が遅く感じられることがあります。
search-pause-on-battery = バッテリー駆動中は一時停止
search-pause-on-battery-caption = このコンピューターがバッテリーで動作している間、インデックス作成は待機します。
search-lapsed = 写真検索にはプランが必要になりました。これまでにインデックスを作成した写真はこのコンピューターに保持されます。プランに加入すると、インデックス作成と検索を再開します。
search-lapsed-packs = 写真検索にはクレジットが必要になりました。これまでにインデックスを作成した写真はこのコンピューターに保持されます。クレジットを購入すると、インデックス作成と検索を再開します。

## Settings › Photo search: indexing with credits

search-credits = クレジットでのインデックス作成
search-get-credits = クレジットを入手
search-get-credits-tip = @WEB_DOMAIN@ のアカウントページを開き、プランの選択またはアップグレードができます
search-credits-caption-packs = 無料インデックスの範囲外の写真は、クレジットを使ってインデックスを作成します。写真 { $thousand } 枚あたり約 { $credits } クレジット（約 { $price }）です。インデックス作成は編集用に { $kept } クレジットを残します。
search-keep-indexing-priced = クレジットでインデックス作成を続ける（約 { $price }）
search-keep-indexing-priced-tip = 無料インデックスの範囲外の写真を、クレジットを使ってインデックス作成します
search-stop-indexing-credits = クレジットでのインデックス作成を停止
search-stop-indexing-credits-tip = 無料インデックスの範囲外の写真は、クレジットでのインデックス作成を再開するまで待機します
search-keep-indexing = クレジットでインデックス作成を続ける
search-keep-indexing-caption = 無料インデックスの範囲外の写真は、クレジットを使ってインデックスを作成します。写真 { $thousand } 枚あたり約 { $credits } クレジットです。
search-cents = { $dollars }

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer

settings-back = 戻る
settings-back-tip = すべての設定に戻ります（Esc）
settings-close = 閉じる
settings-close-tip-esc = 設定を閉じます（Esc）
settings-close-tip = 設定を閉じます
settings-page-list = 設定
settings-page-general = 一般
settings-page-window = ウィンドウ
settings-page-search = 写真検索
settings-page-account = アカウント
settings-footer-version = Parvel { $version }
settings-footer-quit = Parvel を終了
settings-footer-quit-tip = Lightroom の ファイル › プラグインエクストラ › { $item } で再び開きます

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)

settings-list-general-with-lightroom = Lightroom Classic と一緒に開く
settings-list-general-by-hand = プラグインエクストラから開く
settings-list-window-overlay =
    { $side ->
        [left] Lightroom のパネルの上、左側
       *[right] Lightroom のパネルの上、右側
    }
settings-list-window-sidecar =
    { $side ->
        [left] Lightroom の横、左側
       *[right] Lightroom の横、右側
    }
settings-list-window-free = 独立したウィンドウ
settings-list-account-credits = 残り { $credits } クレジット
settings-list-account-signed-in = サインイン済み
settings-list-account-signing-in = サインインしています…
settings-list-account-checking = 確認しています…
settings-list-account-unreachable = Parvel に接続できません
settings-list-account-open = サインイン不要
settings-list-account-signed-out = サインインしていません

## Settings › General

settings-general-starting = 起動
settings-general-open-with-lightroom = Lightroom Classic と一緒に開く
settings-general-open-with-lightroom-caption = クリックするまで Lightroom の端にタブとして待機します。
settings-general-open-with-lightroom-tip = オン：次回 Lightroom の起動時に、プラグインが Parvel を Lightroom の端のタブとして開きます。オフ：Lightroom の ファイル › プラグインエクストラ › { $item } からのみ開きます。
settings-general-open-with-lightroom-tip-dev = オン：次回 Lightroom の起動時に、開発用プラグインが開発用アプリを Lightroom の端のタブとして開きます。オフ：Lightroom の ファイル › プラグインエクストラ › { $item } からのみ開きます。
settings-general-updates = アップデート
settings-general-privacy = プライバシー
settings-general-send-reports = エラーレポートを送信
settings-general-send-reports-caption = 送信するのはエラーの内容とバージョンのみで、写真やチャットは送信しません。

## Settings › General › Updates: the two switches and the line under each

updater-check = 新しいバージョンを確認
updater-install = アップデートを自動でインストール
updater-switch-failed = 保存できませんでした。再試行してください。
updater-install-development = インストールされた Parvel でのみ使えます。
updater-env-off = ZIV_TANDEL_UPDATE_CHECK により、ここではオフになっています。
updater-install-no-updater = このコピーにはアップデーターがありません。新しいバージョンはここでダウンロード用に案内されます。
updater-install-check-off = 「新しいバージョンを確認」をオンにする必要があります。
updater-install-offered = 新しいバージョンはここでダウンロード用に案内されます。
updater-install-fallback = アップデーターが再び動作するまで、ここでダウンロード用に案内されます。
updater-install-os-too-old = 最新バージョンには、このコンピューターより新しいシステムが必要です。
updater-install-silent = 新しいバージョンは、ウィンドウが閉じている間に自動でインストールされます。
updater-check-development-on = この開発ビルドではオンです（ZIV_TANDEL_UPDATE_CHECK=on）。
updater-check-development = 開発ビルドのため、自動ではアップデートされません。
updater-check-env-on = ZIV_TANDEL_UPDATE_CHECK により、ここではオンになっています。
updater-check-on = Parvel は @WEB_DOMAIN@ で新しいバージョンを確認します。
updater-check-off = Parvel は新しいバージョンを確認しません。

## Settings › Account

settings-account-signed-out = サインインしていません
settings-account-sign-in-to-start = 編集を始めるにはサインインしてください。
settings-account-sign-in = サインイン
settings-account-sign-in-tip = ブラウザーで @WEB_DOMAIN@ を開き、承認用のコードを表示します
settings-account-sign-up = 登録
settings-account-sign-up-tip = ブラウザーで @WEB_DOMAIN@ の登録ページを開きます
settings-account-both-open = どちらもブラウザーで @WEB_DOMAIN@ を開きます。
settings-account-signing-in = サインインしています…
settings-account-check-code = ブラウザーに { $code } が表示されていることを確認してから、ブラウザーで承認してください。
settings-account-asking-code = @WEB_DOMAIN@ にサインインコードを要求しています…
settings-account-cancel = キャンセル
settings-account-checking = サインインを確認しています…
settings-account-unreachable = 現在 Parvel に接続できません
settings-account-unreachable-retry = 数秒後に再試行します…
settings-account-open = サインイン不要
settings-account-open-caption = このサーバーでは、アカウントなしでこのコンピューターを利用できます。
settings-account-signed-in = サインイン済み
settings-account-device-since = { $device }、サインイン：{ $when }
settings-account-since = サインイン：{ $when }
settings-account-credits = クレジット
settings-account-credits-left = 残り { $credits } クレジット
settings-account-buy-credits = クレジットを購入
settings-account-buy-credits-tip = @WEB_DOMAIN@ のアカウント：クレジットの購入、自動チャージの設定、請求の確認
settings-account-get-credits = クレジットを入手
settings-account-get-credits-tip = @WEB_DOMAIN@ のアカウント：プランの選択またはアップグレード
settings-account-account = アカウント
settings-account-account-tip = @WEB_DOMAIN@ のアカウント：プラン、クレジット、請求
settings-account-devices = デバイス
settings-account-devices-tip = アカウントにサインインしているコンピューター（@WEB_DOMAIN@）
settings-account-sign-out-caption = サインアウトすると、このコンピューターがアカウントから削除されます。
settings-account-sign-out = サインアウト

## Settings › Window: where the window sits

settings-window-where = 配置
settings-window-tile-sidecar = 横
settings-window-tile-overlay = パネルの上
settings-window-tile-free = 独立
settings-window-tile-sidecar-tip = Lightroom のウィンドウの横に、パネルと同じ高さで配置します
settings-window-tile-overlay-tip = Lightroom のウィンドウ内で、その側のパネル列の上に配置します
settings-window-tile-free-tip = 自分で配置するウィンドウ
settings-window-caption = { $meaning }{ $then }
settings-window-means-sidecar =
    { $side ->
        [left] Lightroom のウィンドウの左隣に配置し、Lightroom の領域を狭めません。
       *[right] Lightroom のウィンドウの右隣に配置し、Lightroom の領域を狭めません。
    }
settings-window-means-overlay =
    { $side ->
        [left] Lightroom の左側のパネル列を覆います。
       *[right] Lightroom の右側のパネル列を覆います。
    }
settings-window-means-free = どこにでも移動できる独立したウィンドウです。
settings-window-other-side =
    { $side ->
        [left] Lightroom のウィンドウの左隣に配置しています：右側に空きがありません。幅を変えるには外側の端をドラッグしてください。
       *[right] Lightroom のウィンドウの右隣に配置しています：左側に空きがありません。幅を変えるには外側の端をドラッグしてください。
    }
settings-window-drag = 幅を変えるには外側の端をドラッグしてください。
settings-window-click-collapses = Lightroom 内をクリックするとタブに折りたたまれます。
settings-window-covers-for-now = 現在は Lightroom のパネルを覆っています：Lightroom がフルスクリーン表示か、横に空きがありません。
settings-window-over-full-screen = Lightroom がフルスクリーン表示の間は、Lightroom のパネルの上に表示されます。
settings-window-close-becomes-tab = Lightroom が開いている間に閉じると、Lightroom の端のタブになります。
settings-window-free-for-now = 現在は独立したウィンドウです。
settings-window-tab-needs-permission = Lightroom の端のタブにするには、アクセシビリティの許可が必要です。
settings-window-needs-permission = アクセシビリティの許可が必要です。許可されるまでは独立したウィンドウになります。
settings-window-waiting = Lightroom Classic が開いていません。開くとドッキングします。
settings-window-hidden = Lightroom のウィンドウが隠れている間は表示されません。
settings-window-side = 位置
settings-window-side-caption = Lightroom のウィンドウのどちら側に配置し、どちら側にタブを表示するか。
settings-window-side-left = 左
settings-window-side-right = 右
settings-window-height = 高さ
settings-window-height-free = 独立したウィンドウは、設定したサイズを保ちます。
settings-window-height-custom = 上端と下端を自分で設定します。
settings-window-height-panels = Lightroom のパネル列と同じ高さにします。
settings-window-height-custom-waits = 上端と下端を自分で設定します。Parvel が Lightroom Classic の横にあるときに変更します。
settings-window-height-panels-waits = Lightroom のパネル列と同じ高さにします。カスタムは Parvel が Lightroom Classic の横にあるときに設定します。
settings-window-height-choice-panels = Lightroom のパネル
settings-window-height-choice-panels-short = パネル
settings-window-height-choice-panels-tip = Lightroom のパネル列と同じ高さ
settings-window-height-choice-custom = カスタム
settings-window-calibrate = 調整…
settings-window-calibrate-tip = ウィンドウの端をドラッグして上端と下端を設定します
settings-window-collapse = Lightroom をクリックしたら折りたたむ
settings-window-collapse-over = Esc キーまたはタブでいつでも折りたためます。
settings-window-collapse-free = パネルの上に配置したときのみ。独立したウィンドウは Esc キーか閉じるボタンで折りたたみます。
settings-window-collapse-beside = パネルの上に配置したときのみ。ここでは Esc キーまたはタブで折りたたみます。

## The dock’s banners above the message box

dock-open-item = Parvel を開く
dock-open-item-dev = Parvel Dev を開く
dock-permission = Lightroom Classic の横に配置するには、Parvel にアクセシビリティの許可が必要です：システム設定 › プライバシーとセキュリティ › アクセシビリティ で Parvel をオンにしてください。それまでは独立したウィンドウになります。
dock-permission-open = システム設定を開く
dock-permission-free = 独立したウィンドウを使う
dock-permission-not-now = 後で
dock-permission-not-now-tip = Parvel を一時的に隠します。Lightroom の ファイル › プラグインエクストラ › { $item } で再び表示されます
dock-closed = Lightroom Classic が終了しました。Lightroom が開くと、Parvel は再びその横にドッキングします。
dock-closed-ok = OK
dock-calibrating = このウィンドウの上端と下端をドラッグして、Lightroom のパネルに合わせてください。
dock-calibrating-done = 完了
dock-calibrating-reset = リセット
dock-calibrating-reset-tip = 再び Lightroom のパネルに合わせます

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)

tab-collapse = Lightroom の端のタブに折りたたむ（Esc）
tab-show-working = Parvel を表示（作業中…）
tab-show-unread = Parvel を表示（新しい返信）
tab-show = Parvel を表示
