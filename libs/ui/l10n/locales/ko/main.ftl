# Parvel 채팅 창: 한국어 메시지.
#
# 영어 카탈로그를 메시지 단위로 번역하며, 같은 순서와 같은 섹션 주석을
# 따릅니다. 각 메시지가 표시되는 곳, 들어갈 폭, 변수, Lightroom 용어는
# 영어 카탈로그의 주석을 참고하십시오.
#
# 문체:
#  - 격식체 합니다체. 주어(“당신” 등)는 생략합니다.
#  - 제품명 “Parvel”은 번역하지 않으며, 조사는 이름 바로 뒤에 붙여 씁니다
#    (받침 있는 이름처럼: Parvel이, Parvel은, Parvel을, Parvel과).
#  - 변수 뒤에 조사가 필요하면 문장을 바꾸어 조사 없이 씁니다.
#  - 따옴표는 “ ”, 생략은 …, 메뉴 단계 사이는 ›, 나란한 수치 사이는 ·.
#  - 구두점은 반각(, . : ? !)을 씁니다.
#  - 수에 따른 복수형 선택은 필요 없습니다(사진은 “사진 N장”, 점은 “N개”).
#  - Lightroom 용어는 한국어판 Lightroom Classic을 따릅니다(작업 내역,
#    가상 사본, 자르기, 마스크, 프로필, 카탈로그, 미리 보기, 내보내기,
#    현상 모듈, 파일 › 플러그인 추가 기능).
#  - 줄을 바꾸면 안 되는 공백에는 U+00A0을 쓰며, U+2007, U+2009, U+200A,
#    U+202F는 쓰지 않습니다.
#  - “-short”, “-shortest”로 끝나는 ID는 원래 메시지보다 짧게 씁니다.
#  - 웹 사이트 도메인은 두 @ 사이의 표시 그대로 둡니다.

## Settings › General › Language
settings-general-language = 언어
settings-general-language-caption = 언어를 선택하지 않으면 창은 Lightroom의 언어를 따릅니다.
settings-general-language-automatic = 자동 — { $language }
settings-general-language-menu = 창 언어

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear
header-settings = 설정
header-settings-tip-mac = 설정(⌘,)
header-settings-tip-other = 설정(Ctrl+,)
header-settings-tip-look = { $settings }: { $page } 확인 필요
header-settings-tip-looks = { $settings }: { $first }, { $second } 확인 필요
header-new-chat = 새 채팅
header-new-chat-tip = Lightroom에서 선택한 사진으로 새 채팅을 시작합니다
header-revert = 되돌리기
header-revert-tip = 이 사진에 대한 Parvel의 모든 단계를 취소합니다
header-undo = 실행 취소
header-undo-tip = Parvel의 마지막 단계를 취소합니다
header-no-photo = 사진 없음
header-virtual-copy = 가상 사본
header-taken = 촬영일 { $date }
header-photo-id = 사진 { $id }
header-connected = Lightroom Classic에 연결됨
header-connected-short = 연결됨
header-no-photo-selected = 연결됨, Lightroom에서 선택한 사진 없음
header-no-photo-selected-short = 선택한 사진 없음
header-connecting = Lightroom Classic에 연결하는 중…
header-connecting-short = 연결 중…
header-not-connected = Lightroom Classic에 연결되지 않음
header-not-connected-short = 연결 안 됨

## Banners above the message box
chat-switch-pending = 이 답변이 끝나면 다음 사진을 엽니다: { $photo }
chat-switch-pending-photo = 사진 { $id }
chat-signed-out-why = { $why } 로그인하면 브라우저에서 @WEB_DOMAIN@ 사이트가 열립니다.
chat-signed-out = 이 컴퓨터는 로그인되어 있지 않습니다. 로그인하면 브라우저에서 @WEB_DOMAIN@ 사이트가 열립니다.
chat-sign-in = 로그인
chat-sign-up = 가입
chat-sign-up-tip = 브라우저에서 @WEB_DOMAIN@의 가입 페이지를 엽니다
chat-sign-in-asking = 로그인 코드를 요청하는 중…
chat-sign-in-open = 브라우저에서 { $page } 페이지를 열고 이 코드를 입력하십시오:
chat-page-open = 브라우저에서 { $page } 페이지를 여십시오.
chat-sign-in-opened = 브라우저에서 { $site } 사이트가 열렸습니다. 이 코드가 표시되는지 확인한 후 승인하십시오:
chat-sign-in-waiting = 승인을 기다리는 중…
chat-sign-in-open-again = 페이지 다시 열기
chat-cancel = 취소
chat-unreachable = Parvel에 연결할 수 없습니다. 다시 시도하는 중…
chat-ok = 확인
chat-update-available = Parvel { $version } 버전을 사용할 수 있습니다.
chat-not-now = 나중에
chat-download = 다운로드
chat-download-tip = 브라우저에서 @WEB_DOMAIN@의 다운로드 페이지를 엽니다
chat-plugin-behind = Lightroom의 Parvel 플러그인이 이 창보다 오래된 버전입니다. Parvel 업데이트를 마치려면 Lightroom을 다시 시작하십시오.
chat-updating = Parvel 업데이트 중…
chat-updating-reopens = 새 버전이 설치되면 Parvel이 자동으로 다시 열립니다.
chat-picking = 선택 창에서 점을 표시하는 중입니다.
chat-picking-count = 선택 창에서 점을 표시하는 중입니다: 지금까지 { $n }개.
chat-picking-show = 보기
chat-picking-show-tip = 선택 창을 앞으로 가져옵니다
chat-picking-cancel-tip = 선택 창을 닫고 점을 원래대로 되돌립니다
chat-picking-done = 완료
chat-picking-done-tip = 이 점들을 다음 메시지에 사용합니다

## Mark points, at the left under the message box
chat-points-mark = 점 표시
chat-points-waiting = 표시한 점 { $n }개가 다음 메시지와 함께 전송됩니다
chat-points-waiting-short = 표시한 점 { $n }개
chat-points-remove = 표시한 점 제거

## The empty chat: Parvel’s hello and things to try
chat-welcome-hello = 안녕하세요, Parvel입니다. 이 사진을 어떻게 바꾸고 싶은지 말씀해 주시면 보시는 동안 Lightroom에서 직접 수정합니다.
chat-welcome-abilities = 빛과 색상 조정, 자르기와 수평 맞추기, 하늘·피사체·사람의 눈 마스크, 흑백 전환, 다른 프로필 적용을 할 수 있습니다. 어디서부터 시작할지 모르겠다면 무엇을 바꾸면 좋을지 물어보십시오. 모든 변경은 Lightroom 작업 내역의 한 단계가 되며, 실행 취소로 되돌릴 수 있습니다.
chat-welcome-try = 이렇게 해 보십시오:
chat-suggestion-brighter = 더 밝고 조금 더 따뜻하게 해 주세요
chat-suggestion-sky = 하늘의 파란색을 더 짙게 해 주세요
chat-suggestion-subject = 피사체가 돋보이게 해 주세요
chat-suggestion-straighten = 수평을 맞추고 조금 더 타이트하게 잘라 주세요
chat-suggestion-black-and-white = 흑백으로 바꿔 봐 주세요
chat-suggestion-what-would-you-change = 이 사진에서 무엇을 바꾸면 좋을까요?
chat-welcome-tip = 팁: 채팅의 이미지를 클릭하면 크게 볼 수 있고, 이미지에 점을 표시해 그 색상에 대해 물어볼 수 있습니다.

## The strength slider under Parvel’s latest edit
chat-strength = 강도
chat-strength-less = 약하게
chat-strength-more = 강하게
chat-strength-tip = “{ $edit }”의 강도: 원하는 만큼 끌어 조절하십시오. 메시지도 크레딧도 필요 없습니다

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover
chat-feedback-good = 좋은 답변
chat-feedback-bad = 나쁜 답변
chat-feedback-thanks = 알려 주셔서 감사합니다
chat-feedback-text-hint = 무엇이 잘못되었습니까? (선택 사항)
chat-feedback-send = 보내기
chat-feedback-close = 닫기

## The message box
chat-hint-signed-out = Parvel과 채팅하려면 로그인하십시오
chat-hint = Parvel에게 이 사진의 편집을 요청하거나 사진에 대해 물어보십시오
chat-hint-waiting = 사진을 기다리는 중…
chat-send = 보내기
chat-stop = 중지

## Errors in the chat
chat-error-updating-itself = 이 버전의 Parvel은 업데이트가 필요합니다. 자동으로 업데이트 중이며 곧 다시 열립니다.
chat-error-get-credits = 크레딧 받기
chat-error-buy-credits = 크레딧 구입
chat-error-try-again = 다시 시도

## Pictures in the chat
chat-thumb-tip = 클릭하면 크게 봅니다
chat-image-missing = (이미지를 사용할 수 없음)
chat-crop-whole = 전체 이미지, 현재 자르기 영역 표시
chat-crop-proposal = 자르기 제안(적용 안 됨)

## Questions (a dialog over the chat)
chat-confirm-revert-title = Parvel의 모든 단계를 되돌리시겠습니까?
chat-confirm-revert-body = 사진을 Parvel의 첫 단계 이전 상태로 되돌립니다({ $steps }단계). Lightroom의 작업 내역에 기록이 남습니다.
chat-confirm-revert = 되돌리기
chat-confirm-revert-anyway-title = 그래도 되돌리시겠습니까?
chat-confirm-undo-anyway-title = 그래도 실행 취소하시겠습니까?
chat-confirm-changed-by-hand = Parvel의 마지막 단계 이후 사진이 직접 변경되었습니다({ $settings }). 계속하면 그 변경 내용은 삭제됩니다.
chat-confirm-revert-anyway = 그래도 되돌리기
chat-confirm-undo-anyway = 그래도 실행 취소
chat-confirm-sign-out-title = 로그아웃하시겠습니까?
chat-confirm-sign-out-shared = 이 컴퓨터는 공유 토큰으로 로그인되어 있습니다. 로그아웃하면 이 컴퓨터에서 토큰이 제거되며, 다시 로그인하면 복원됩니다.
chat-confirm-sign-out-body = 이 컴퓨터는 로그인되어 있습니다. 로그아웃하면 이 컴퓨터와 @WEB_DOMAIN@에서 로그인이 제거되며, 다시 로그인하면 복원됩니다.
chat-confirm-sign-out-body-device = 이 컴퓨터({ $device })는 로그인되어 있습니다. 로그아웃하면 이 컴퓨터와 @WEB_DOMAIN@에서 로그인이 제거되며, 다시 로그인하면 복원됩니다.
chat-confirm-sign-out-body-email = 이 컴퓨터는 { $email } 계정으로 로그인되어 있습니다. 로그아웃하면 이 컴퓨터와 @WEB_DOMAIN@에서 로그인이 제거되며, 다시 로그인하면 복원됩니다.
chat-confirm-sign-out-body-device-email = 이 컴퓨터({ $device })는 { $email } 계정으로 로그인되어 있습니다. 로그아웃하면 이 컴퓨터와 @WEB_DOMAIN@에서 로그인이 제거되며, 다시 로그인하면 복원됩니다.
chat-confirm-sign-out = 로그아웃
chat-confirm-cancel = 취소

## The large view: an image of the chat open large
viewer-title-with-message = 메시지와 함께 보낸 이미지
viewer-title-with-search = 검색과 함께 보낸 이미지
viewer-title-your-points = 표시한 점
viewer-title-measured = 측정 위치
viewer-title-mark-points = 점 표시
viewer-title-close-up = 확대 { $n }
viewer-title-image = 이미지
viewer-back = 뒤로
viewer-back-tip = 채팅으로 돌아가기(Esc)
viewer-mark-points = 점 표시
viewer-mark-points-tip = 이 이미지에 점을 표시해 그 색상에 대해 물어봅니다
viewer-image = 이미지
viewer-image-not-loaded = 이미지를 불러올 수 없습니다.
viewer-overview = 전체 이미지 개요
viewer-zoom-fit = 맞춤
viewer-zoom-fit-tip = 전체 이미지 맞춤(Z 또는 ⌘0 / Ctrl+0)
viewer-zoom-1-tip = 이미지 1픽셀을 1포인트로, 에이전트가 측정하는 그대로(Z)
viewer-zoom-2-tip = 1픽셀을 2포인트로
viewer-zoom-4-tip = 1픽셀을 4포인트로, 최대 확대

## The point picker (the large view with a list of points)
picker-cancel = 취소
picker-cancel-tip = 점을 원래대로 되돌립니다(Esc)
picker-done = 완료
picker-done-tip = 이 점들을 다음 메시지에 사용합니다(Return)
picker-clear-all = 모두 지우기
picker-clear-all-tip = 모든 점을 제거합니다
picker-guidance-first = 사진을 클릭해 점을 최대 { $max }개까지 표시하십시오.
picker-guidance-first-short = 사진을 클릭해 점을 표시하십시오.
picker-count = { $n }/{ $max }개.
picker-guidance-add = { $count } 사진을 클릭해 점을 추가하고, 점을 끌어 옮기거나 클릭해 제거하십시오.
picker-guidance-add-move = { $count } 클릭해 추가하고, 점을 끌어 옮기십시오.
picker-guidance-add-short = { $count } 클릭해 추가하거나, 점을 클릭해 제거하십시오.
picker-guidance-full = { $count } 점을 끌어 옮기거나 클릭해 제거하십시오.
picker-guidance-full-short = { $count } 점을 클릭해 제거하십시오.
picker-empty = 측정값이 여기에 표시됩니다. 완료를 누르면 점이 다음 메시지에 사용됩니다.
picker-replaces = 여기에서 표시하는 점이 다른 이미지에서 대기 중인 점 { $n }개를 대체합니다.
picker-no-reading = 측정값 없음: 이미지를 읽을 수 없습니다
picker-remove-point = 점 { $n } 제거

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)
reading-line = { $label }: L { $l } a { $a } b { $b }, sRGB { $red } { $green } { $blue }
reading-line-flagged = { $reading } ({ $flags })
reading-flag-uneven = 고르지 않음
reading-flag-clipped = 클리핑됨
reading-flag-beyond-srgb = sRGB 범위 밖
reading-flag-separator = { ", " }
reading-flags = ({ $flags })
reading-column-l = L
reading-column-a = a
reading-column-b = b
reading-column-srgb = sRGB
reading-point = 점 { $n }
reading-here = 여기
reading-measured = 측정: { $spots }
reading-your-points = 표시한 점: { $spots }
reading-spot-separator = { "; " }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)
status-reading-photo = 사진을 읽는 중
status-unchanged = 지난 렌더링 이후 변경 없음, 렌더링하지 않음
status-rendering = 사진을 렌더링하는 중
status-preview-out-of-date = Lightroom의 미리 보기가 최신이 아니지만 그대로 보냄
status-no-preview = Lightroom에 이 사진의 미리 보기가 없어 보내지 않음
status-rendering-full-size-again = 다시 자세히 보기 위해 사진을 원본 크기로 렌더링하는 중
status-rendered = { $source }에서 { $width }x{ $height } 렌더링, { $seconds }초
status-rendered-converted = { $source }에서 { $width }x{ $height } 렌더링, { $seconds }초, { $colour }
status-rendered-from-preview = 미리 보기({ $width }x{ $height })
status-rendered-from-export = 내보내기
status-rendered-from-export-because = 내보내기(미리 보기: { $why })
status-rendered-colour = { $profile }에서 sRGB로 변환
status-computing-ai-selection = Lightroom이 AI 선택 영역을 계산하는 중
status-rendering-to-measure = 측정을 위해 사진을 렌더링하는 중
status-rendering-to-compare = 비교를 위해 사진을 렌더링하는 중
status-rendering-full-size = 사진을 원본 크기로 렌더링하는 중
status-crop-drawn = 앞 이미지에 자르기 영역을 그림: { $path }
catalog-searching = 카탈로그를 검색하는 중…
catalog-going-back = 검색 전의 사진으로 돌아가는 중…

## The chat: one line per thing the agent did (a full line of the chat, wraps)
step-applied = { $name } 적용({ $changes })
step-applied-unlisted = { $name } 적용
step-changes-separator = { ", " }
step-not-applied = 적용 안 됨: { $why }
step-not-measured = 측정 안 됨: { $why }
step-profile-groups = 프로필 그룹 목록을 확인함
step-profiles = “{ $query }”에 맞는 프로필을 찾음
step-searched-nothing = 카탈로그 검색: 일치하는 항목 없음
step-searched-shown = 카탈로그 검색: 사진 { $n }장, “{ $collection }”에 표시
step-searched-not-shown = 카탈로그 검색: 사진 { $n }장, 표시 안 함
step-searched = 카탈로그 검색
step-returned = 검색 전에 Lightroom이 표시하던 사진으로 돌아감
step-described-search-off = 사진 검색이 꺼져 있음: 설명을 읽지 않음
step-described-needs-purchase = 크레딧을 구입하면 사진 검색을 사용할 수 있음: 설명을 읽지 않음
step-described-needs-plan = 사진 검색은 요금제에 포함됨: 설명을 읽지 않음
step-described-this = 이 사진에 대한 사진 검색의 설명 읽음
step-described-photo = 사진 { $id }에 대한 사진 검색의 설명 읽음
step-not-described-this = 사진 검색에 아직 이 사진의 설명이 없음
step-not-described-photo = 사진 검색에 아직 사진 { $id }의 설명이 없음
step-described = 사진 검색의 설명 읽음
step-looked-up = Lightroom 도움말에서 “{ $query }” 검색
step-looked-up-nothing = Lightroom 도움말에서 “{ $query }” 검색: 일치하는 항목 없음
step-compared = 사진을 Parvel의 첫 편집 이전 원본과 비교함
step-nothing-to-compare = 비교할 것 없음: 적용된 Parvel의 편집이 없음
step-looked-closer = 자세히 살펴봄: { $view }
step-looked-closer-two = 자세히 살펴봄: { $first } 및 { $second }
step-looked-closer-separator = { " 및 " }
step-level = 직선 측정: { $lines }
step-level-none = 직선 측정: 찾은 직선 없음
step-level-separator = { "; " }
step-level-colour =
    { $colour ->
        [red] 빨간색
        [yellow] 노란색
        [cyan] 청록색
        [magenta] 자홍색
        [lime] 연두색
        [orange] 주황색
       *[white] 흰색
    }
step-level-is-level = { $colour } 선은 수평입니다
step-level-is-plumb = { $colour } 선은 수직입니다
step-level-falls = { $colour } 선은 오른쪽으로 { $degrees }° 내려갑니다
step-level-rises = { $colour } 선은 오른쪽으로 { $degrees }° 올라갑니다
step-level-leans-right = { $colour } 선은 오른쪽으로 { $degrees }° 기울어 있습니다
step-level-leans-left = { $colour } 선은 왼쪽으로 { $degrees }° 기울어 있습니다

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)
caption-with-your-message = 메시지와 함께 보냄
caption-sent-with-search = 검색과 함께 보냄
caption-after = “{ $name }” 이후
caption-after-an-apply = 적용 이후
caption-original = Parvel의 첫 편집 이전
caption-now = 현재
caption-closer = “{ $label }”, { $zoom }%
caption-level = 측정한 직선과 각 직선 옆의 수평 또는 수직 점선
caption-after-undo = 실행 취소 이후
caption-after-revert = 되돌리기 이후
caption-photo-now = 현재 사진

## The chat: notes (a full line of the chat, wraps)
note-undid = 실행 취소했습니다: { $names }.
note-undid-name = “{ $name }”
note-names-separator = { ", " }
note-reverted = Parvel의 모든 단계를 되돌렸습니다({ $names }).
note-switched = 이 채팅을 다음 사진으로 전환했습니다: { $photo }
note-not-saving-disk-full = 디스크가 가득 차서 이 채팅을 저장하지 못하고 있습니다. 편집은 계속됩니다. 다음 채팅을 보관하려면 공간을 확보하십시오.
note-not-saving = 이 채팅을 저장할 수 없어 다음에는 여기에 남지 않습니다. 편집은 계속됩니다.
note-undo-not-saved-disk-full = 디스크가 가득 차서 Parvel이 이 편집의 실행 취소 정보를 보관할 수 없어 편집하지 않았습니다. 공간을 확보한 후 다시 시도하십시오.
note-undo-not-saved = Parvel이 이 편집의 실행 취소 정보를 저장하지 못해 편집하지 않았습니다. 다시 시도하십시오.
note-journal-damaged = 이 사진에 대한 Parvel의 실행 취소 기록이 손상되어 초기화했습니다. Lightroom의 작업 내역에는 모든 단계가 그대로 있습니다.
note-hand-edit = 이 편집 이후 Lightroom에서 사진을 변경했으므로 여기에서 강도를 바꿀 수 없습니다.
note-render-stale = Lightroom에 있는 이 사진의 미리 보기가 최신이 아니어서 Parvel이 사진을 정확히 렌더링하며, 그때마다 작업 내역에 “내보내기” 단계가 추가됩니다. Lightroom에서 다른 사진을 선택했다가 이 사진을 다시 선택하면 해결됩니다.
note-preview-blank = Lightroom에 있는 이 사진의 미리 보기가 비어 있어 Parvel이 직접 사진을 렌더링하며, 그때마다 작업 내역에 “내보내기” 단계가 추가됩니다. Lightroom의 미리 보기를 고치려면 라이브러리 모듈에서 라이브러리 › 미리 보기 › 표준 크기 미리 보기 만들기를 선택하십시오.
note-low-disk-renders = “{ $drive }” 디스크가 거의 가득 찼습니다(여유 공간 { $free }). 공간이 늘어날 때까지 Lightroom이 사진의 미리 보기를 만들 수 없으니 공간을 확보하십시오.
note-low-disk = “{ $drive }” 디스크가 거의 가득 찼습니다(여유 공간 { $free }). Lightroom이 사진의 미리 보기를 만들려면 공간이 필요하니 편집하기 전에 공간을 확보하십시오.
disk-size-megabytes = { $size }MB
disk-size-gigabytes = { $size }GB
note-analysis-kept =
    Lightroom이 사진에 { $what ->
        [upright] Upright
        [lens-profile] 렌즈 프로필
       *[both] Upright 및 렌즈 프로필
    } 분석 데이터를 남겼습니다(Lightroom 밖에서는 제거할 수 없음). 설정은 다시 꺼졌으며, 이전 렌더링과 비교해 확인한 결과 이미지는 변경되지 않았습니다.
note-ai-elsewhere = 이 마스크를 계산하는 동안 Lightroom이 사진의 다른 AI 결과도 업데이트했습니다: { $results }.
note-ai-elsewhere-separator = { "; " }
note-points-unmeasured = 표시한 점 { $n }개를 보내지 않았습니다: 측정할 수 없습니다({ $error }). 최신 이미지에 다시 표시하십시오.
note-points-image-too-old = 표시한 점 { $n }개를 보내지 않았습니다: 점을 표시한 이미지가 너무 오래되어 같은 대상을 가리키는지 확인할 수 없습니다. 최신 이미지에 다시 표시하십시오.
note-points-framing-changed = 표시한 점 { $n }개를 보내지 않았습니다: 점을 표시한 이미지 이후 사진의 구도가 바뀌었습니다(자르기, 변환 또는 방향). 최신 이미지에 다시 표시하십시오.

## The chat: how a turn ended without an answer (a full line of the chat, wraps)
ended-call-cap = 여기에서 중지했습니다: 메시지 하나로 진행할 수 있는 단계 수에 한도가 있습니다. 계속하려면 메시지를 하나 더 보내십시오.
ended-cancelled = 중지했습니다.
ended-refused = Parvel이 도와드릴 수 없는 요청입니다: { $explanation }
ended-refused-plain = Parvel이 도와드릴 수 없는 요청입니다.
ended-truncated = 답변이 끝나기 전에 잘렸습니다. 다시 시도하거나 한 번에 요청하는 양을 줄이십시오.
ended-server-failed = 중지됨: 문제가 발생했습니다.
ended-failed = 중지됨: { $why }
ended-out-of-credits = 중지됨: 크레딧이 모두 소진되었습니다.
ended-out-of-credits-buy = 중지됨: 크레딧이 모두 소진되었습니다. 크레딧 구입: { $url }
ended-paused-limit-buy = 중지됨: 자동 충전이 이번 달 한도에 도달했습니다. 크레딧 구입: { $url }
ended-card-declined-buy = 중지됨: 카드가 거절되어 크레딧이 추가되지 않았습니다. 크레딧 구입: { $url }
ended-reload-pending = 중지됨: 크레딧이 추가되는 중입니다. 잠시 후 다시 시도하십시오.
ended-out-of-credits-plan = 중지됨: 크레딧이 모두 소진되었습니다. 요금제 선택 또는 업그레이드: { $url }

### Errors, the account, credits and billing.

## Errors: a red row in the chat (with Try again where it helps), or the line under the header when Lightroom cannot be reached. Whole sentences; the row wraps
error-ai-update-pending = Lightroom에 이 사진의 쓸 만한 미리 보기가 없으며, 정확히 렌더링하면 Lightroom이 먼저 사진의 AI 편집을 업데이트하라고 요청합니다. 현상 모듈 도구 스트립 끝의 회전 화살표로 업데이트하거나, Lightroom에서 다른 사진을 선택했다가 이 사진을 다시 선택한 후 다시 시도하십시오.
error-unreachable = 지금은 Parvel에 연결할 수 없습니다. 인터넷 연결을 확인한 후 다시 시도하십시오.
error-server-slow = Parvel이 제때 응답하지 않았습니다. 인터넷 연결을 확인한 후 다시 시도하십시오.
error-call-in-progress = Parvel이 아직 마지막 요청을 처리하고 있습니다. 1분 후 다시 시도하십시오.
error-unsupported-client = 이 버전의 Parvel은 업데이트가 필요합니다.
error-out-of-credits = 크레딧이 모두 소진되었습니다. @WEB_DOMAIN@에서 요금제를 선택하거나 업그레이드한 후 다시 시도하십시오.
error-not-signed-in = 이 컴퓨터는 로그인되어 있지 않습니다. 로그인한 후 다시 시도하십시오.
error-busy = 지금은 Parvel이 사용 중입니다. 1분 후 다시 시도하십시오.
error-sign-in-unchecked = 지금은 Parvel이 로그인을 확인할 수 없습니다. 1분 후 다시 시도하십시오.
error-cannot-take = Parvel이 이 요청을 처리할 수 없습니다. 새 채팅을 시작하거나 한 번에 요청하는 양을 줄이십시오.
error-server-failed = Parvel 쪽에서 문제가 발생했습니다. 잠시 후 다시 시도하십시오.
error-crashed = Parvel에서 문제가 발생했습니다. 다시 시도하거나 새 채팅을 시작하십시오.
error-disk-full = 디스크가 가득 찼습니다. 공간을 확보한 후 다시 시도하십시오.
error-low-disk = “{ $drive }” 디스크가 거의 가득 찼습니다(여유 공간 { $free }). 공간이 늘어날 때까지 Lightroom이 사진의 미리 보기를 만들 수 없으니 공간을 확보한 후 다시 시도하십시오.
error-window-behind = 이 버전의 Parvel은 Lightroom에 있는 플러그인보다 오래되어 업데이트가 필요합니다.
error-restart-lightroom = Parvel 업데이트를 마치려면 Lightroom을 다시 시작하십시오.
error-no-bridge = Lightroom Classic이 실행 중이 아니거나 Parvel 플러그인이 활성화되어 있지 않습니다.
error-not-answering = Lightroom의 Parvel 플러그인이 응답하지 않습니다. Lightroom이 사용 중이면 잠시 기다리고, 그렇지 않으면 플러그인을 다시 불러오십시오(파일 > 플러그인 관리자).
error-no-target-photo = Lightroom에서 선택한 사진이 없습니다. 사진을 하나 선택한 후 다시 시도하십시오.
error-could-not-read = 사진을 읽을 수 없습니다. Lightroom Classic이 실행 중이고, 사진이 선택되어 있고, 현상 모듈에 있는지 확인하십시오.
error-original-missing = Lightroom이 이 사진의 원본 파일을 찾을 수 없어 Parvel이 사진을 보거나 편집할 수 없습니다. 연결되지 않은 드라이브에 있다면 연결하십시오. 또는 고급 미리 보기를 만들면(라이브러리 › 미리 보기 › 고급 미리 보기 만들기) 원본 없이 편집할 수 있습니다.
error-lightroom = Lightroom이 요청을 수행할 수 없습니다: { $detail }
error-other = 문제가 발생했습니다: { $detail }
error-stale-image = Lightroom에 있는 이 사진의 이미지가 최신이 아니며, Parvel이 정확히 렌더링할 수 없었습니다. Lightroom에서 다른 사진을 선택했다가 이 사진을 다시 선택한 후 다시 시도하십시오.
error-stale-image-ai = Lightroom에 있는 이 사진의 이미지가 최신이 아니며, 정확히 렌더링하면 Lightroom이 먼저 사진의 AI 편집을 업데이트하라고 요청합니다. Lightroom에서 다른 사진을 선택했다가 이 사진을 다시 선택한 후 다시 시도하십시오. AI 편집을 업데이트해도(현상 모듈 도구 스트립 끝의 회전 화살표) Parvel이 정확히 렌더링할 수 있습니다.
error-other-photo = Lightroom에 다른 카탈로그가 열려 있어 이 채팅의 사진이 없습니다. 계속하려면 사진을 선택하십시오.
error-updating-itself = Parvel이 자동으로 업데이트 중이며 곧 다시 열립니다.
error-needs-update = 이 버전의 Parvel은 업데이트가 필요합니다. 다운로드를 누르면 최신 버전을 받을 수 있는 @WEB_DOMAIN@ 사이트가 열립니다.
error-signed-out-by-server = Parvel 서버가 이 컴퓨터를 로그아웃했습니다.
error-snapshot-failed = 점을 표시할 사진 이미지를 가져올 수 없습니다. { $error }
error-strength-failed = 강도를 바꿀 수 없습니다: { $error }
error-undo-failed = 실행 취소할 수 없습니다: { $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)
state-waiting = Parvel을 기다리는 중… { $seconds }초
state-opening = 사진을 여는 중…
state-restoring = 사진을 복원하는 중…
state-rendering = Lightroom에서 사진을 가져오는 중…
state-stopping = 중지하는 중…
state-starting = 시작하는 중…
state-thinking = 생각하는 중…
state-writing = 작성하는 중…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own
state-server-tag-dev-host = 개발 · { $host }
state-server-tag-dev = 개발
state-server-tag-dev-tip = 개발 빌드: 설정 폴더 “{ $folder }”, 서버 { $server }
state-server-tag-other-tip = 서버 { $server }, 이 빌드의 기본 서버({ $default })가 아님

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)
credits-footer-dollars = 이 창에서 { $dollars }
credits-footer-spent = 이 창에서 { $spent }크레딧
credits-footer-used = { $spent }크레딧 사용
credits-footer-spent-left = 이 창에서 { $spent }크레딧 · { $left } 남음
credits-footer-left = { $left }크레딧 남음
credits-footer-balance = { $left }크레딧

## The footer credits’ tooltip
credits-tip-auto-reload = 자동 충전: { $auto_reload }.
credits-tip-plan-until = { $plan } 요금제. 이번 달 크레딧은 { $day }까지 유효합니다.
credits-tip-plan = { $plan } 요금제.
credits-tip-no-plan-until = 아직 요금제 없음: { $site }에서 선택하십시오. 이번 달 크레딧은 { $day }까지 유효합니다.
credits-tip-no-plan = 아직 요금제 없음: { $site }에서 선택하십시오.

## Settings › Account: the account’s facts, label and value (labels about 14 characters)
account-row-signed-in = 로그인
account-row-email = 이메일
account-row-device = 기기
account-row-plan = 요금제
account-row-credits = 크레딧
account-row-auto-reload = 자동 충전
account-row-month-ends = 월 종료일
account-row-version = 버전
account-shared-token = 공유 토큰 사용(계정 없음)
account-plan-none = 아직 없음
account-credits-left = { $credits } 남음

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)
account-signed-in-just-now = 방금
account-signed-in-minutes = { $n }분 전
account-signed-in-hours = { $n }시간 전
account-signed-in-days = { $n }일 전
account-signed-in-on = { $day }

## Notes about signing in and out, above the message box until dismissed
account-signed-in = 로그인했습니다.
account-signed-in-as = { $email } 계정으로 로그인했습니다.
account-signed-in-warning = 로그인했습니다. { $warning }
account-signed-in-as-warning = { $email } 계정으로 로그인했습니다. { $warning }
account-not-saved = 로그인 정보를 저장할 수 없습니다({ $error }). Parvel을 닫을 때까지만 유지됩니다.
account-nowhere-to-save = 로그인 정보를 저장할 수 없습니다(여기에는 Parvel의 설정 폴더가 없음). Parvel을 닫을 때까지만 유지됩니다.
account-server-refuses = Parvel 서버({ $server })가 { $web }의 로그인을 허용하지 않습니다.
account-not-removed = 로그인 정보를 제거할 수 없습니다: { $error }
account-sign-in-unreachable = @WEB_DOMAIN@에 연결할 수 없습니다({ $why }).
account-sign-in-expired = 로그인 코드가 승인되기 전에 만료되었습니다. 새 코드를 받으려면 다시 로그인하십시오.
account-sign-in-denied = 로그인이 승인되지 않았습니다.
account-sign-in-invalid = 로그인 코드가 허용되지 않았습니다. 새 코드를 받으려면 다시 로그인하십시오.
account-sign-in-too-many = 이 주소에서 로그인 코드를 너무 많이 요청했습니다. { $minutes }분 후 다시 시도하십시오.
account-sign-in-too-many-later = 이 주소에서 로그인 코드를 너무 많이 요청했습니다. 나중에 다시 시도하십시오.
account-sign-in-failed = 로그인하지 못했습니다: { $why }.
account-sign-in-cancelled = 로그인이 취소되었습니다.
account-site-unreachable = 웹 사이트에 연결할 수 없음
account-not-revoked = @WEB_DOMAIN@에서 로그인이 해지되지 않았습니다({ $why }). { $page }에서 이 컴퓨터를 로그아웃할 때까지 로그인이 유효합니다.
account-signed-out-problems = 이 컴퓨터에서 로그아웃했습니다. { $problems }

## Money and credit packs (credits bought in packs, with auto-reload)
billing-money-cents = { $dollars }
billing-auto-reload-on = 켬: { $threshold }크레딧 미만이면 { $reload } 충전, 이번 달 { $limit } 중 { $reloaded }
billing-auto-reload-paused = 이번 달 한도 { $limit }에 도달해 일시 중지됨
billing-auto-reload-declined = 카드 거절됨
billing-auto-reload-off = 끔

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words
billing-out-of-credits = 크레딧이 모두 소진되었습니다.
billing-limit-reached-amount = 자동 충전이 이번 달 한도 { $limit }에 도달했습니다.
billing-limit-reached = 자동 충전이 이번 달 한도에 도달했습니다.
billing-card-declined = 카드가 거절되어 크레딧이 추가되지 않았습니다.
billing-reload-pending = 크레딧이 추가되는 중입니다. 잠시 후 다시 시도하십시오.
billing-buy-then-try = { $sentence } 크레딧 구입을 누르면 { $site } 사이트가 열립니다. 구입한 후 다시 시도하십시오.
billing-buy = { $sentence } 크레딧 구입을 누르면 { $site } 사이트가 열립니다.
billing-plans-chat =
    { $plan ->
        [none] 크레딧이 모두 소진되었습니다. 크레딧 받기를 누르면 요금제를 선택할 수 있는 { $site } 사이트가 열립니다. 그런 다음 다시 시도하십시오.
        [plan] 이번 달 크레딧을 모두 사용했습니다. 크레딧 받기를 누르면 지금 업그레이드해 크레딧을 늘릴 수 있는 { $site } 사이트가 열립니다. 그런 다음 다시 시도하십시오.
       *[unknown] 크레딧이 모두 소진되었습니다. 크레딧 받기를 누르면 요금제를 선택하거나 업그레이드할 수 있는 { $site } 사이트가 열립니다. 그런 다음 다시 시도하십시오.
    }
billing-plans-note =
    { $plan ->
        [none] 크레딧이 모두 소진되었습니다. 크레딧 받기를 누르면 요금제를 선택할 수 있는 { $site } 사이트가 열립니다.
        [plan] 이번 달 크레딧을 모두 사용했습니다. 크레딧 받기를 누르면 지금 업그레이드해 크레딧을 늘릴 수 있는 { $site } 사이트가 열립니다.
       *[unknown] 크레딧이 모두 소진되었습니다. 크레딧 받기를 누르면 요금제를 선택하거나 업그레이드할 수 있는 { $site } 사이트가 열립니다.
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)
billing-row-price = 가격
billing-row-catalog = 이 카탈로그
billing-row-credits = 보유 크레딧
billing-per-thousand = 사진 { $photos }장당 약 { $credits }크레딧(약 { $price }).
billing-catalog-not-counted = 세지 않음: Lightroom Classic이 열려 있지 않습니다.
billing-catalog-counting = 사진 수를 세는 중…
billing-catalog-none = 아직 사진이 없습니다.
billing-catalog-all-free = 사진 { $photos }장, 모두 무료 색인 범위 안에 있습니다.
billing-catalog-photos = 사진 { $photos }장.
billing-catalog-beyond = 사진 { $photos }장, 그중 { $paid }장이 무료 색인 범위를 넘음: 약 { $credits }크레딧(약 { $price }).
billing-catalog-cost = 사진 { $photos }장: 약 { $credits }크레딧(약 { $price }).
billing-credits-enough = { $have }크레딧, 이 카탈로그에 충분합니다.
billing-credits-reloads = { $have }크레딧. 자동 충전으로 { $reload }씩 약 { $reloads }회 충전됩니다.
billing-credits-pauses-limit = { $have }크레딧. 이 카탈로그에는 약 { $needed }회 충전이 필요하지만 한도가 월 { $limit }이므로, 자동 충전을 재개할 때까지 사진 약 { $photos }장 부근에서 색인이 일시 중지됩니다.
billing-credits-pauses-left = { $have }크레딧. 이 카탈로그에는 약 { $needed }회 충전이 필요하지만 이번 달에는 { $left }회만 남았으므로, 자동 충전을 재개할 때까지 사진 약 { $photos }장 부근에서 색인이 일시 중지됩니다.
billing-credits-keeps = { $have }크레딧. 색인은 편집용으로 { $keep }크레딧을 남겨 두므로 크레딧을 더 구입하면 계속됩니다.
billing-credits-covers = { $have }크레딧, 사진 약 { $photos }장에 충분합니다. 그 후에는 편집용으로 { $keep }크레딧을 남겨 두고 크레딧을 더 구입할 때까지 색인이 일시 중지됩니다.
billing-start-indexing = 색인 시작
billing-start-indexing-price = 색인 시작, 약 { $price }

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)
search-time-under-minute = 1분 미만
search-time-minutes = 약 { $n }분
search-time-hours = 약 { $n }시간
search-time-days = 약 { $n }일

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)
search-sentence-off = 사진 검색이 꺼져 있습니다.
search-sentence-not-signed-in = 이 컴퓨터가 로그인할 때까지 색인이 대기합니다.
search-sentence-no-catalog = Lightroom Classic을 기다리는 중입니다.
search-sentence-updating = Parvel 업데이트 후 색인을 업데이트하는 중입니다. 한 번만, 1분 정도 걸립니다.
search-sentence-crashed = 내부 오류로 색인이 중지되었습니다. 1분 후 다시 시작합니다.
search-sentence-crashed-stopped = 내부 오류로 색인이 중지되었습니다. 다음에 Parvel을 열 때 다시 시작합니다.
search-sentence-scanning = 카탈로그를 읽는 중입니다. 그다음 색인을 시작합니다.
search-sentence-indexing = 백그라운드에서 색인하는 중입니다.
search-sentence-up-to-date = 최신 상태입니다.
search-sentence-needs-plan = 일시 중지됨: 사진 검색은 요금제에 포함되어 있습니다.
search-sentence-needs-purchase = 일시 중지됨: 크레딧을 구입하면 사진 검색을 사용할 수 있습니다.
search-sentence-paused-battery = 배터리 전원을 사용하는 동안 일시 중지됩니다.
search-sentence-paused-agent-turn = Parvel이 작업하는 동안 일시 중지됩니다.
search-sentence-paused-point-picker = 점을 표시하는 동안 일시 중지됩니다.
search-sentence-paused-lightroom-busy = Lightroom이 자체 작업으로 바쁜 동안 일시 중지되며, 몇 분마다 다시 확인합니다.
search-sentence-paused-lightroom-closed = Lightroom Classic이 열릴 때까지 일시 중지됩니다.
search-sentence-paused-by-you = 사용자가 일시 중지했습니다.
search-sentence-paused-server = 잠시 일시 중지됨: Parvel이 사용 중입니다.
search-sentence-paused-low-disk = 디스크가 거의 가득 찬 동안 일시 중지됩니다.
search-sentence-paused-lightroom-memory = Lightroom이 메모리를 많이 사용하는 동안 일시 중지됩니다(Lightroom을 다시 시작하면 메모리가 해제됨).
search-sentence-paused-window-closed = 이 창이 닫혀 있는 동안 일시 중지됩니다.
search-sentence-free-index-used = 무료 색인을 모두 사용했습니다.
search-sentence-free-index-other-catalog = 무료 색인이 다른 카탈로그에서 사용 중입니다.
search-sentence-no-credits = 일시 중지됨: 크레딧이 모두 소진되었습니다.
search-sentence-disk-full = 중지됨: 디스크가 가득 찼습니다. 공간을 확보하면 색인이 자동으로 계속됩니다.
search-sentence-rebuilding = 사진 색인이 손상되어 Parvel의 사본에서 다시 만드는 중입니다.
search-sentence-credits-kept = 일시 중지됨: 색인은 편집용으로 { $n }크레딧을 남겨 둡니다.

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)
search-waiting = 사진 { $n }장이 색인되지 않았습니다. 색인 비용은 약 { $credits }크레딧입니다.

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)
search-free-not-started-limit = 시작 안 함(최대 사진 { $n }장)
search-free-not-started = 시작 안 함
search-free-used-of = 사진 { $n }장 중 { $used }장 사용
search-free-this-catalog = 이 카탈로그에서 사용 중
search-free-used = 모두 사용함
search-free-other-catalog = 다른 카탈로그에서 사용 중
search-free-none = 이 계정에는 없음

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)
search-footer-crashed = 오류로 사진 검색이 중지됨
search-footer-crashed-short = 검색 중지됨
search-footer-sign-in = 사진 검색: 색인하려면 로그인
search-footer-sign-in-short = 로그인 필요
search-footer-restart = 사진 검색: Lightroom 다시 시작
search-footer-restart-short = Lightroom 재시작
search-footer-waiting-lightroom = 사진 검색: Lightroom 기다리는 중
search-footer-waiting-lightroom-short = Lightroom 대기 중
search-footer-updating = 사진 검색: 색인 업데이트 중…
search-footer-updating-short = 색인 업데이트 중…
search-footer-scanning = 카탈로그 읽는 중 { $seen }/{ $total }
search-footer-scanning-percent = 카탈로그 읽는 중 { $percent }
search-footer-scanning-short = 읽는 중 { $percent }
search-footer-scanning-shortest = { $percent }
search-footer-indexing = 사진 색인 중 { $indexed }/{ $total }
search-footer-indexing-short = 색인 중 { $indexed }/{ $total }
search-footer-indexing-percent = 색인 중 { $percent }
search-footer-indexing-shortest = { $percent }
search-footer-waiting = 설명 { $n }개를 기다리는 중
search-footer-waiting-short = { $n }개 대기 중
search-footer-failed = 사진 { $n }장을 색인할 수 없음
search-footer-failed-short = { $n }장 색인 안 됨
search-footer-paused = 색인 일시 중지됨: { $reason }
search-footer-paused-short = 일시 중지: { $reason }
search-footer-paused-shortest = 일시 중지
search-footer-free-used = 무료 색인 소진: 사진 { $n }장 대기 중
search-footer-free-used-short = 무료 색인 소진
search-footer-free-other-catalog = 무료 색인을 다른 카탈로그에서 사용 중
search-footer-free-other-catalog-short = 무료 색인 사용 중
search-footer-credits-low = 색인 일시 중지됨: 크레딧 부족
search-footer-credits-low-short = 크레딧 부족
search-footer-out-of-credits = 색인 일시 중지됨: 크레딧 소진
search-footer-out-of-credits-short = 크레딧 소진
search-footer-disk-full = 색인 중지됨: 디스크가 가득 참
search-footer-disk-full-short = 디스크 가득 참
search-footer-rebuilding = 사진 색인을 다시 만드는 중
search-footer-rebuilding-short = 다시 만드는 중

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)
search-pause-short-battery = 배터리 사용 중
search-pause-short-agent-turn = Parvel 작업 중
search-pause-short-point-picker = 점 표시 중
search-pause-short-lightroom-busy = Lightroom 사용 중
search-pause-short-lightroom-closed = Lightroom 닫힘
search-pause-short-by-you = 사용자가 중지함
search-pause-short-server = Parvel 사용 중
search-pause-short-low-disk = 디스크 공간 부족
search-pause-short-lightroom-memory = Lightroom 다시 시작 필요
search-pause-short-window-closed = 창 닫힘
search-pause-short-needs-plan = 요금제에 포함
search-pause-short-needs-purchase = 크레딧 구입 필요

## Photo search: the footer line’s tooltip
search-footer-tip = 사진 검색: 색인 진행 상황과 설정
search-footer-tip-words = 사진 검색: { $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)
search-list-off = 끔
search-list-on = 켬
search-list-crashed = 오류로 중지됨
search-list-needs-credits = 크레딧 필요
search-list-needs-plan = 요금제 필요
search-list-paused = 일시 중지됨
search-list-waits-sign-in = 로그인 대기 중
search-list-restart = Lightroom 다시 시작
search-list-waits-lightroom = Lightroom 대기 중
search-list-updating = 색인 업데이트 중
search-list-reading = 카탈로그 읽는 중
search-list-up-to-date = 최신 상태
search-list-indexed = { $percent } 색인됨
search-list-up-to-date-failed = 최신 상태, { $n }장 실패
search-list-paused-battery = 배터리 사용으로 일시 중지
search-list-paused-low-disk = 일시 중지: 디스크 부족
search-list-free-used = 무료 색인 소진
search-list-free-in-use = 무료 색인 사용 중
search-list-credits-low = 크레딧 부족
search-list-out-of-credits = 크레딧 소진
search-list-disk-full = 디스크 가득 참
search-list-rebuilding = 색인 다시 만드는 중

## Settings › Photo search while off: the enable page
search-enable-sentence = “회색 고양이 사진”처럼 사진에 담긴 내용으로 카탈로그의 어떤 사진이든 채팅에서 찾을 수 있습니다. 이를 위해 Parvel이 먼저 카탈로그를 색인합니다.
search-enable-sent = 전송되는 내용
search-enable-sent-words = 이 카탈로그에 있는 모든 사진의 작은 미리 보기.
search-enable-goes = 전송되는 곳
search-enable-goes-words = Parvel 서버를 거쳐 AI 제공업체로 전송되며, AI 제공업체는 설명을 만든 후 미리 보기를 삭제합니다.
search-enable-kept = 보관되는 내용
search-enable-kept-words = 계정이 있는 동안 서버에 보관되는 설명(각 미리 보기는 설명을 만든 후 서버에서 삭제됨), 그리고 이 컴퓨터에 있는 색인.
search-enable-included = 포함 사항
search-enable-included-words = 사진 최대 100,000장 색인, 계정당 1회.
search-enable-runs = 실행 시점
search-enable-runs-words = Lightroom Classic과 이 창이 열려 있는 동안 백그라운드에서 실행됩니다.
search-needs-plan-line = 사진 검색은 요금제에 포함되어 있습니다.
search-needs-purchase-line = 크레딧을 구입하면 사진 검색을 사용할 수 있습니다.
search-turn-on = 켜기
search-turn-on-tip = 사진 검색을 켜고 이 카탈로그의 색인을 시작합니다
search-start-indexing = 색인 시작
search-start-indexing-waits-tip = Lightroom Classic에서 이 카탈로그의 사진 수를 셀 때까지 기다립니다
search-start-indexing-tip = 사진 검색을 켜고 이 카탈로그의 색인을 시작합니다. 무료 색인 범위를 넘는 사진에는 크레딧이 사용됩니다
search-subscribe = 구독
search-subscribe-tip = @WEB_DOMAIN@의 요금제 페이지를 엽니다. 사진 검색은 Basic과 Pro 모든 요금제에 포함됩니다
search-buy-credits = 크레딧 구입
search-buy-credits-tip = 크레딧을 구입할 수 있는 @WEB_DOMAIN@의 계정 페이지를 엽니다

## Settings › Photo search while on
search-switch = 사진 검색
search-switch-caption = 사진에 담긴 내용으로 어떤 사진이든 채팅에서 찾을 수 있습니다.
search-switch-tip = 끄면 색인과 검색이 중지되며, 다시 켤 때를 위해 색인은 보관됩니다
search-this-catalog = 이 카탈로그
search-rendering-previews = 미리 보기 렌더링 중: Lightroom이 미리 보기가 없는 사진의 미리 보기를 만들고 있습니다(시간이 걸리는 단계).
search-runs-while = 색인은 이 창과 Lightroom Classic이 열려 있는 동안 실행되며, 창은 접혀 있어도 됩니다.
search-resume = 재개
search-resume-tip = 색인 재개
search-pause = 일시 중지
search-pause-tip = 색인 일시 중지
search-row-catalog = 카탈로그
search-row-to-send = 전송 대기
search-row-being-described = 설명 생성 중
search-row-time-left = 남은 시간
search-catalog-photos = 사진 { $n }장
search-catalog-photos-videos = 사진 { $n }장(동영상 { $videos }개 제외)
search-progress-reading = 카탈로그 읽는 중: { $seen }/{ $total }
search-progress-indexed = 사진 { $total }장 중 { $indexed }장 색인됨
search-failed = 사진 { $n }장을 색인할 수 없음
search-failed-caption = Lightroom이 미리 보기를 제공하지 않았거나 Parvel이 설명을 만들지 못했습니다. 일주일 후 다시 시도합니다.
search-retry = 지금 다시 시도
search-retry-tip = 미리 보기를 지금 다시 만들어 전송합니다
search-indexing = 색인
search-speed = 속도
search-speed-gentle = 느리게
search-speed-normal = 보통
search-speed-fast = 빠르게
search-speed-gentle-caption = 천천히 색인하여 Lightroom과 이 컴퓨터의 자원을 거의 사용하지 않습니다.
search-speed-normal-caption = 작업하는 동안 일정한 속도로 색인합니다.
search-speed-fast-caption = Lightroom이 미리 보기를 만드는 속도만큼 빠르게 색인합니다. 그동안 Lightroom이 느려질 수 있습니다.
search-pause-on-battery = 배터리 전원 사용 시 일시 중지
search-pause-on-battery-caption = 이 컴퓨터가 배터리로 작동하는 동안 색인을 기다립니다.
search-lapsed = 이제 사진 검색에 요금제가 필요합니다. 지금까지 색인한 사진은 이 컴퓨터에 보관되며, 구독하면 색인과 검색이 계속됩니다.
search-lapsed-packs = 이제 사진 검색에 크레딧이 필요합니다. 지금까지 색인한 사진은 이 컴퓨터에 보관되며, 크레딧을 구입하면 색인과 검색이 계속됩니다.

## Settings › Photo search: indexing with credits
search-credits = 크레딧으로 색인
search-get-credits = 크레딧 받기
search-get-credits-tip = 요금제를 선택하거나 업그레이드할 수 있는 @WEB_DOMAIN@의 계정 페이지를 엽니다
search-credits-caption-packs = 무료 색인 범위를 넘는 사진은 크레딧으로 색인되며, 사진 { $thousand }장당 약 { $credits }크레딧(약 { $price })이 듭니다. 색인은 편집용으로 { $kept }크레딧을 남겨 둡니다.
search-keep-indexing-priced = 크레딧으로 색인 계속, 약 { $price }
search-keep-indexing-priced-tip = 무료 색인 범위를 넘는 사진을 크레딧으로 색인합니다
search-stop-indexing-credits = 크레딧으로 색인 중지
search-stop-indexing-credits-tip = 무료 색인 범위를 넘는 사진은 크레딧으로 색인을 다시 시작할 때까지 대기합니다
search-keep-indexing = 크레딧으로 색인 계속
search-keep-indexing-caption = 무료 색인 범위를 넘는 사진은 크레딧으로 색인되며, 사진 { $thousand }장당 약 { $credits }크레딧이 듭니다.
search-cents = { $dollars }

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer
settings-back = 뒤로
settings-back-tip = 모든 설정으로 돌아가기(Esc)
settings-close = 닫기
settings-close-tip-esc = 설정 닫기(Esc)
settings-close-tip = 설정 닫기
settings-page-list = 설정
settings-page-general = 일반
settings-page-window = 창
settings-page-search = 사진 검색
settings-page-account = 계정
settings-footer-version = Parvel 버전 { $version }
settings-footer-quit = Parvel 종료
settings-footer-quit-tip = Lightroom에서 파일 › 플러그인 추가 기능 › { $item } 메뉴를 선택하면 다시 열립니다

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)
settings-list-general-with-lightroom = Lightroom Classic과 함께 열림
settings-list-general-by-hand = 플러그인 추가 기능에서 열림
settings-list-window-overlay =
    { $side ->
        [left] Lightroom 패널 위, 왼쪽
       *[right] Lightroom 패널 위, 오른쪽
    }
settings-list-window-sidecar =
    { $side ->
        [left] Lightroom 옆, 왼쪽
       *[right] Lightroom 옆, 오른쪽
    }
settings-list-window-free = 자유 창
settings-list-account-credits = { $credits }크레딧 남음
settings-list-account-signed-in = 로그인됨
settings-list-account-signing-in = 로그인하는 중…
settings-list-account-checking = 확인하는 중…
settings-list-account-unreachable = Parvel에 연결할 수 없음
settings-list-account-open = 로그인 필요 없음
settings-list-account-signed-out = 로그인 안 됨

## Settings › General
settings-general-starting = 시작
settings-general-open-with-lightroom = Lightroom Classic과 함께 열기
settings-general-open-with-lightroom-caption = 클릭할 때까지 Lightroom 가장자리에 탭으로 대기합니다.
settings-general-open-with-lightroom-tip = 켬: 다음에 Lightroom을 시작할 때 플러그인이 Parvel을 Lightroom 가장자리의 탭으로 엽니다. 끔: Lightroom에서 파일 › 플러그인 추가 기능 › { $item } 메뉴를 선택해야만 열립니다.
settings-general-open-with-lightroom-tip-dev = 켬: 다음에 Lightroom을 시작할 때 개발용 플러그인이 개발용 앱을 Lightroom 가장자리의 탭으로 엽니다. 끔: Lightroom에서 파일 › 플러그인 추가 기능 › { $item } 메뉴를 선택해야만 열립니다.
settings-general-updates = 업데이트
settings-general-privacy = 개인정보 보호
settings-general-send-reports = 오류 보고서 보내기
settings-general-send-reports-caption = 무엇이 잘못되었는지와 버전만 보내며, 사진이나 채팅은 절대 보내지 않습니다.

## Settings › General › Updates: the two switches and the line under each
updater-check = 새 버전 확인
updater-install = 업데이트 자동 설치
updater-switch-failed = 저장할 수 없습니다. 다시 시도하십시오.
updater-install-development = 설치된 Parvel에서만 가능합니다.
updater-env-off = ZIV_TANDEL_UPDATE_CHECK에 의해 여기에서 꺼져 있습니다.
updater-install-no-updater = 이 사본에는 업데이터가 없습니다. 새 버전은 여기에서 다운로드하도록 안내됩니다.
updater-install-check-off = 새 버전 확인을 켜야 합니다.
updater-install-offered = 새 버전은 여기에서 다운로드하도록 안내됩니다.
updater-install-fallback = 업데이터가 다시 작동할 때까지 여기에서 다운로드하도록 안내됩니다.
updater-install-os-too-old = 최신 버전은 이 컴퓨터보다 새로운 시스템이 필요합니다.
updater-install-silent = 창이 닫혀 있는 동안 새 버전이 자동으로 설치됩니다.
updater-check-development-on = 이 개발 빌드에서 켜져 있습니다(ZIV_TANDEL_UPDATE_CHECK=on).
updater-check-development = 개발 빌드이므로 자동으로 업데이트되지 않습니다.
updater-check-env-on = ZIV_TANDEL_UPDATE_CHECK에 의해 여기에서 켜져 있습니다.
updater-check-on = Parvel이 @WEB_DOMAIN@에서 새 버전을 확인합니다.
updater-check-off = Parvel이 새 버전을 확인하지 않습니다.

## Settings › Account
settings-account-signed-out = 로그인 안 됨
settings-account-sign-in-to-start = 편집을 시작하려면 로그인하십시오.
settings-account-sign-in = 로그인
settings-account-sign-in-tip = 승인할 코드와 함께 브라우저에서 @WEB_DOMAIN@ 사이트를 엽니다
settings-account-sign-up = 가입
settings-account-sign-up-tip = 브라우저에서 @WEB_DOMAIN@의 가입 페이지를 엽니다
settings-account-both-open = 두 버튼 모두 브라우저에서 @WEB_DOMAIN@ 사이트를 엽니다.
settings-account-signing-in = 로그인하는 중…
settings-account-check-code = 브라우저에 { $code } 코드가 표시되는지 확인한 후 브라우저에서 승인하십시오.
settings-account-asking-code = @WEB_DOMAIN@에 로그인 코드를 요청하는 중…
settings-account-cancel = 취소
settings-account-checking = 로그인을 확인하는 중…
settings-account-unreachable = 지금은 Parvel에 연결할 수 없음
settings-account-unreachable-retry = 몇 초 후 다시 시도합니다…
settings-account-open = 로그인 필요 없음
settings-account-open-caption = 이 서버는 계정 없이 이 컴퓨터의 접속을 허용합니다.
settings-account-signed-in = 로그인됨
settings-account-device-since = { $device }, 로그인: { $when }
settings-account-since = 로그인: { $when }
settings-account-credits = 크레딧
settings-account-credits-left = { $credits }크레딧 남음
settings-account-buy-credits = 크레딧 구입
settings-account-buy-credits-tip = @WEB_DOMAIN@의 계정: 크레딧 구입, 자동 충전 설정, 결제 내역 확인
settings-account-get-credits = 크레딧 받기
settings-account-get-credits-tip = @WEB_DOMAIN@의 계정: 요금제 선택 또는 업그레이드
settings-account-account = 계정
settings-account-account-tip = @WEB_DOMAIN@의 계정: 요금제, 크레딧, 결제
settings-account-devices = 기기
settings-account-devices-tip = 계정에 로그인된 컴퓨터(@WEB_DOMAIN@)
settings-account-sign-out-caption = 로그아웃하면 계정에서 이 컴퓨터가 제거됩니다.
settings-account-sign-out = 로그아웃

## Settings › Window: where the window sits
settings-window-where = 위치
settings-window-tile-sidecar = 옆
settings-window-tile-overlay = 패널 위
settings-window-tile-free = 자유
settings-window-tile-sidecar-tip = Lightroom 창 옆에 패널과 같은 높이로
settings-window-tile-overlay-tip = Lightroom 창 안에서 해당 쪽 패널 열 위에
settings-window-tile-free-tip = 직접 배치하는 창
settings-window-caption = { $meaning } { $then }
settings-window-means-sidecar =
    { $side ->
        [left] Lightroom 창의 왼쪽 옆에 놓여 Lightroom 창의 공간을 그대로 둡니다.
       *[right] Lightroom 창의 오른쪽 옆에 놓여 Lightroom 창의 공간을 그대로 둡니다.
    }
settings-window-means-overlay =
    { $side ->
        [left] Lightroom의 왼쪽 패널 열을 덮습니다.
       *[right] Lightroom의 오른쪽 패널 열을 덮습니다.
    }
settings-window-means-free = 어디로든 옮길 수 있는 별도의 창입니다.
settings-window-other-side =
    { $side ->
        [left] Lightroom 창의 왼쪽 옆에 있습니다. 오른쪽에 공간이 없습니다. 너비를 바꾸려면 바깥쪽 가장자리를 끄십시오.
       *[right] Lightroom 창의 오른쪽 옆에 있습니다. 왼쪽에 공간이 없습니다. 너비를 바꾸려면 바깥쪽 가장자리를 끄십시오.
    }
settings-window-drag = 너비를 바꾸려면 바깥쪽 가장자리를 끄십시오.
settings-window-click-collapses = Lightroom을 클릭하면 탭으로 접힙니다.
settings-window-covers-for-now = Lightroom이 전체 화면이거나 옆에 공간이 없어 지금은 Lightroom의 패널을 덮습니다.
settings-window-over-full-screen = Lightroom이 전체 화면인 동안에는 Lightroom의 패널 위에 있습니다.
settings-window-close-becomes-tab = Lightroom이 열려 있는 동안 창을 닫으면 Lightroom 가장자리의 탭이 됩니다.
settings-window-free-for-now = 지금은 자유 창입니다.
settings-window-tab-needs-permission = Lightroom 가장자리의 탭이 되려면 손쉬운 사용 권한이 필요합니다.
settings-window-needs-permission = 손쉬운 사용 권한이 필요하며, 그때까지는 자유 창입니다.
settings-window-waiting = Lightroom Classic이 열려 있지 않습니다. 열리면 옆에 붙습니다.
settings-window-hidden = Lightroom 창이 보이지 않는 동안 함께 숨겨집니다.
settings-window-side = 측면
settings-window-side-caption = Lightroom 창의 어느 쪽에 놓이고 탭이 어디에서 대기할지 정합니다.
settings-window-side-left = 왼쪽
settings-window-side-right = 오른쪽
settings-window-height = 높이
settings-window-height-free = 자유 창은 지정한 크기를 유지합니다.
settings-window-height-custom = 직접 정한 위쪽과 아래쪽 가장자리.
settings-window-height-panels = Lightroom의 패널 열과 같은 높이.
settings-window-height-custom-waits = 직접 정한 위쪽과 아래쪽 가장자리이며, Parvel이 Lightroom Classic 옆에 있을 때 변경됩니다.
settings-window-height-panels-waits = Lightroom의 패널 열과 같은 높이. 사용자 지정은 Parvel이 Lightroom Classic 옆에 있을 때 설정합니다.
settings-window-height-choice-panels = Lightroom 패널
settings-window-height-choice-panels-short = 패널
settings-window-height-choice-panels-tip = Lightroom의 패널 열과 같은 높이
settings-window-height-choice-custom = 사용자 지정
settings-window-calibrate = 높이 맞추기…
settings-window-calibrate-tip = 창의 가장자리를 끌어 위쪽과 아래쪽을 정합니다
settings-window-collapse = Lightroom을 클릭하면 접기
settings-window-collapse-over = 언제든 Esc나 탭으로 접을 수 있습니다.
settings-window-collapse-free = 패널 위에 있을 때만 해당합니다. 자유 창은 Esc나 닫기 버튼으로 접힙니다.
settings-window-collapse-beside = 패널 위에 있을 때만 해당합니다. 여기에서는 Esc나 탭으로 접습니다.

## The dock’s banners above the message box
dock-open-item = Parvel 열기
dock-open-item-dev = Parvel Dev 열기
dock-permission = Lightroom Classic 옆에 놓이려면 Parvel에 손쉬운 사용 권한이 필요합니다. 시스템 설정 › 개인정보 보호 및 보안 › 손쉬운 사용에서 Parvel을 켜십시오. 그때까지는 자유 창입니다.
dock-permission-open = 시스템 설정 열기
dock-permission-free = 자유 창 사용
dock-permission-not-now = 나중에
dock-permission-not-now-tip = 지금은 Parvel을 숨깁니다. Lightroom에서 파일 › 플러그인 추가 기능 › { $item } 메뉴를 선택하면 다시 표시됩니다
dock-closed = Lightroom Classic이 닫혔습니다. Lightroom이 열리면 Parvel이 다시 옆에 붙습니다.
dock-closed-ok = 확인
dock-calibrating = 이 창의 위쪽과 아래쪽 가장자리를 끌어 Lightroom의 패널에 맞추십시오.
dock-calibrating-done = 완료
dock-calibrating-reset = 재설정
dock-calibrating-reset-tip = 다시 Lightroom의 패널에 맞춥니다

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)
tab-collapse = Lightroom 가장자리의 탭으로 접기(Esc)
tab-show-working = Parvel 표시(작업 중…)
tab-show-unread = Parvel 표시(새 답변)
tab-show = Parvel 표시
