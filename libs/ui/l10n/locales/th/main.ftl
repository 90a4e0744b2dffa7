# Parvel’s chat window: the Thai messages.
#
# Translated from the English catalogue, message by message, in the same
# order and under the same section comments; read the English file’s header
# for the conventions every catalogue keeps (variables, selections, no
# functions, no breakable narrow spaces).
#
# House style for Thai:
#  - Address the photographer as คุณ; no polite particles (no ครับ/ค่ะ/นะ).
#  - Word boundaries: put U+200B (zero-width space) between words in every
#    message that can wrap; the window turns them into line-break points.
#    Ordinary spaces stay where Thai writes them: between clauses and
#    sentences, and around Latin words, figures and placeables.
#  - Quotes “…”, apostrophes ’, ellipsis …, › between menu levels, ·
#    between figures in a row. U+00A0 where a space must not break; never
#    U+2007, U+2009, U+200A or U+202F.
#  - No plural forms: counts need no selection (at most a single *[other]).
#    Word selections ($side, $colour, $what, $plan) keep English’s keys.
#  - “Parvel”, “Lightroom” and “Lightroom Classic” stay in Latin letters;
#    take Lightroom’s terms from the Thai Lightroom Classic (ประวัติ,
#    เลิกทำ, สำเนาเสมือน, ภาพตัวอย่าง, ส่งออก, ครอบตัด, แคตตาล็อก, คอลเลกชัน).

## Settings › General › Language

# Settings › General: title of the Language row. Room: about 160 pt.
settings-general-language = ภาษา
# Settings › General: caption under the Language row, wraps over two lines. Room: about 260 pt a line.
settings-general-language-caption = หน้าต่าง​นี้​ใช้​ภาษา​ตาม Lightroom เว้นแต่​คุณ​จะ​เลือก​ภาษา​เอง
# Settings › General: first entry of the language menu, which follows Lightroom. Room: about 200 pt.
# $language: the name of Lightroom’s current language, as the menu lists it (for example “Deutsch”).
settings-general-language-automatic = อัตโนมัติ — { $language }
# Settings › General: the language menu’s name for assistive technology (not drawn).
settings-general-language-menu = ภาษา​ของ​หน้าต่าง

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear

# Header: the gear button’s name for assistive technology (not drawn).
header-settings = การตั้งค่า
# Header: tooltip of the gear button on a Mac, with its keyboard shortcut. Room: about 200 pt.
header-settings-tip-mac = การตั้งค่า (⌘,)
# Header: tooltip of the gear button on other systems, with its keyboard shortcut. Room: about 200 pt.
header-settings-tip-other = การตั้งค่า (Ctrl+,)
# Header: tooltip of the gear button when one settings page wants attention. Room: about 260 pt, wraps.
# $settings: the gear button’s tooltip (“Settings (⌘,)”).
# $page: the page’s title, for example “Window” or “Photo search”.
header-settings-tip-look = { $settings }: { $page } ต้อง​ตรวจดู
# Header: tooltip of the gear button when two settings pages want attention. Room: about 260 pt, wraps.
# $settings: the gear button’s tooltip (“Settings (⌘,)”).
# $first: the first page’s title (“Window”).
# $second: the second page’s title (“Photo search”).
header-settings-tip-looks = { $settings }: { $first } และ { $second } ต้อง​ตรวจดู
# Header: button that starts a new chat about the selected photo. Room: about 70 pt.
header-new-chat = แชท​ใหม่
# Header: tooltip of the New chat button. Room: about 260 pt.
header-new-chat-tip = เริ่ม​แชท​ใหม่​เกี่ยวกับ​ภาพถ่าย​ที่​เลือก​ไว้​ใน Lightroom
# Header: right half of the joined Undo | Revert pair. Room: about 50 pt.
header-revert = คืนค่า
# Header: tooltip of the Revert button. Room: about 260 pt.
header-revert-tip = ย้อน​ทุก​ขั้นตอน​ของ Parvel บน​ภาพถ่าย​นี้
# Header: left half of the joined Undo | Revert pair. Room: about 50 pt.
# Lightroom term: Undo.
header-undo = เลิกทำ
# Header: tooltip of the Undo button. Room: about 260 pt.
header-undo-tip = ย้อน​ขั้นตอน​ล่าสุด​ของ Parvel
# Header: first line in place of the file name when no photo is open. Room: about 200 pt.
header-no-photo = ไม่​มี​ภาพถ่าย
# Header: after the file format of a virtual copy, and in the photo’s tooltip. Room: about 80 pt.
# Lightroom term: virtual copy.
header-virtual-copy = สำเนา​เสมือน
# Header: part of the photo’s tooltip, after the file name and format. Room: about 160 pt.
# $date: the capture date, already formatted as a day.
header-taken = ถ่าย​เมื่อ { $date }
# Header: last part of the photo’s tooltip. Room: about 120 pt.
# $id: the photo’s id in the Lightroom catalog, as plain digits.
header-photo-id = ภาพถ่าย { $id }
# Header: second line, beside a green dot, when Lightroom is connected and the photo is selected. Room: about 240 pt.
header-connected = เชื่อมต่อ​กับ Lightroom Classic แล้ว
# Header: short form of the line above when room is tight. Room: about 90 pt.
header-connected-short = เชื่อมต่อ​แล้ว
# Header: second line, beside a green dot, when Lightroom is connected but no photo is selected there. Room: about 240 pt.
header-no-photo-selected = เชื่อมต่อ​แล้ว ไม่​มี​ภาพถ่าย​ที่​เลือก​ใน Lightroom
# Header: short form of the line above. Room: about 110 pt.
header-no-photo-selected-short = ไม่​ได้​เลือก​ภาพถ่าย
# Header: second line, beside a grey dot, while Parvel looks for Lightroom. Room: about 240 pt.
header-connecting = กำลัง​เชื่อมต่อ​กับ Lightroom Classic…
# Header: short form of the line above. Room: about 90 pt.
header-connecting-short = กำลัง​เชื่อมต่อ…
# Header: second line, beside a red dot, when Lightroom cannot be reached; the reason shows as its tooltip. Room: about 240 pt.
header-not-connected = ไม่​ได้​เชื่อมต่อ​กับ Lightroom Classic
# Header: short form of the line above. Room: about 100 pt.
header-not-connected-short = ไม่​ได้​เชื่อมต่อ

## Banners above the message box

# Banner while an answer runs and another photo was selected. Wraps; room about 300 pt a line.
# $photo: the waiting photo’s file name, or the text of “chat-switch-pending-photo”.
chat-switch-pending = { $photo } จะ​เปิด​เมื่อ​คำตอบ​นี้​เสร็จ
# Banner: stands for a photo whose file name is not known yet, inside the banner above. Room: about 120 pt.
# $id: the photo’s id in the Lightroom catalog, as plain digits.
chat-switch-pending-photo = ภาพถ่าย { $id }
# Account banner when this computer is signed out for a known reason. Wraps; room about 260 pt a line.
# $why: the reason, a whole sentence already worded (one of the sign-in notes below).
chat-signed-out-why = { $why } ลงชื่อ​เข้าใช้​จะ​เปิด @WEB_DOMAIN@ ใน​เบราว์เซอร์​ของ​คุณ
# Account banner when this computer is signed out. Wraps; room about 260 pt a line.
chat-signed-out = คอมพิวเตอร์​เครื่อง​นี้​ยัง​ไม่​ได้​ลงชื่อ​เข้าใช้ ลงชื่อ​เข้าใช้​จะ​เปิด @WEB_DOMAIN@ ใน​เบราว์เซอร์​ของ​คุณ
# Account banner: primary button. Room: about 70 pt.
chat-sign-in = ลงชื่อ​เข้าใช้
# Account banner: second button. Room: about 70 pt.
chat-sign-up = สมัคร​ใช้งาน
# Account banner: tooltip of Sign up. Room: about 260 pt.
chat-sign-up-tip = เปิด​หน้า​สมัคร​ใช้งาน​ของ @WEB_DOMAIN@ ใน​เบราว์เซอร์​ของ​คุณ
# Account banner beside a spinner while a sign-in code is asked for. Room: about 260 pt.
chat-sign-in-asking = กำลัง​ขอ​รหัส​ลงชื่อ​เข้าใช้…
# Account banner above the sign-in code when the browser could not be opened. Wraps; room about 260 pt a line.
# $page: the sign-in page’s address, shortened.
chat-sign-in-open = เปิด { $page } ใน​เบราว์เซอร์​ของ​คุณ แล้ว​ป้อน​รหัส​นี้:
# Account banner when the browser could not be asked to open a web page (Sign up, Buy credits, an account page). Wraps; room about 260 pt a line.
# $page: the page’s address, shortened.
chat-page-open = เปิด { $page } ใน​เบราว์เซอร์​ของ​คุณ
# Account banner above the sign-in code when the browser opened the page. Wraps; room about 260 pt a line.
# $site: the web site’s host.
chat-sign-in-opened = เบราว์เซอร์​ของ​คุณ​เปิด { $site } แล้ว ตรวจดู​ว่า​แสดง​รหัส​นี้ แล้ว​อนุมัติ:
# Account banner beside a spinner under the sign-in code. Room: about 240 pt.
chat-sign-in-waiting = กำลัง​รอ​การ​อนุมัติ…
# Account banner: button that opens the sign-in page in the browser again. Room: about 120 pt.
chat-sign-in-open-again = เปิด​หน้า​อีก​ครั้ง
# Banners: button that stops a sign-in or closes the point picker. Room: about 70 pt.
chat-cancel = ยกเลิก
# Account banner beside a spinner while Parvel’s server cannot be reached. Room: about 260 pt.
chat-unreachable = ติดต่อ Parvel ไม่​ได้ กำลัง​ลอง​ใหม่…
# Banners: button that dismisses a note. Room: about 50 pt.
chat-ok = ตกลง
# Update banner when a new version can be downloaded. Wraps; room about 260 pt a line.
# $version: the new version, for example “1.12.0”.
chat-update-available = Parvel { $version } พร้อม​ให้​ใช้งาน​แล้ว
# Update banner: button that hides the banner until the next version. Room: about 70 pt.
chat-not-now = ไว้ทีหลัง
# Update banner and error rows: primary button that opens the download page. Room: about 90 pt.
chat-download = ดาวน์โหลด
# Tooltip of the Download button. Room: about 260 pt.
chat-download-tip = เปิด​หน้า​ดาวน์โหลด​ของ @WEB_DOMAIN@ ใน​เบราว์เซอร์​ของ​คุณ
# Banner when the Parvel plug-in in Lightroom is older than this window. Wraps; room about 260 pt a line.
chat-plugin-behind = ปลั๊กอิน Parvel ใน Lightroom เก่า​กว่า​หน้าต่าง​นี้ รีสตาร์ต Lightroom เพื่อ​อัปเดต Parvel ให้​เสร็จ
# Updating screen and error rows: beside a spinner while a new version installs. Room: about 200 pt.
chat-updating = กำลัง​อัปเดต Parvel…
# Updating screen: the line under the spinner. Wraps; room about 260 pt a line.
chat-updating-reopens = Parvel จะ​เปิด​ขึ้น​เอง​เมื่อ​ติดตั้ง​เวอร์ชัน​ใหม่​เสร็จ
# Picking banner while the point picker’s window is open and holds no point yet. Wraps; room about 260 pt a line.
chat-picking = กำลัง​มาร์ก​จุด​ใน​หน้าต่าง​เลือก​จุด
# Picking banner while the point picker’s window holds points. Wraps; room about 260 pt a line.
# $n: the number of points marked so far (a count).
chat-picking-count = กำลัง​มาร์ก​จุด​ใน​หน้าต่าง​เลือก​จุด: มาร์ก​แล้ว { $n } จุด
# Picking banner: button that brings the picker window to the front. Room: about 60 pt.
chat-picking-show = แสดง
# Tooltip of Show. Room: about 260 pt.
chat-picking-show-tip = นำ​หน้าต่าง​เลือก​จุด​ขึ้น​มา​ด้านหน้า
# Picking banner: tooltip of Cancel. Room: about 260 pt.
chat-picking-cancel-tip = ปิด​หน้าต่าง​เลือก​จุด แล้ว​คืน​จุด​ให้​เป็น​เหมือนเดิม
# Picking banner: primary button that keeps the points. Room: about 60 pt.
chat-picking-done = เสร็จสิ้น
# Tooltip of Done. Room: about 260 pt.
chat-picking-done-tip = เก็บ​จุด​เหล่านี้​ไว้​สำหรับ​ข้อความ​ถัดไป​ของ​คุณ

## Mark points, at the left under the message box

# Button left under the message box that opens the point picker. Room: about 100 pt.
chat-points-mark = มาร์ก​จุด
# The same button while marked points wait for the next message. Room: about 280 pt.
# $n: the number of marked points (a count).
chat-points-waiting = จุด​ที่​มาร์ก { $n } จุด จะ​ส่ง​ไป​กับ​ข้อความ​ถัดไป​ของ​คุณ
# Short form of the button above. Room: about 110 pt.
# $n: the number of marked points (a count).
chat-points-waiting-short = มาร์ก​แล้ว { $n } จุด
# The cross beside the button: its tooltip and its name for assistive technology. Room: about 200 pt.
chat-points-remove = ลบ​จุด​ที่​มาร์ก​ไว้

## The empty chat: Parvel’s hello and things to try

# Empty chat: first paragraph beside the mark. Wraps; room about 300 pt a line.
chat-welcome-hello = สวัสดี ฉัน​คือ Parvel บอก​ฉัน​ว่า​คุณ​อยาก​ให้​ภาพถ่าย​นี้​ออก​มา​เป็น​แบบ​ไหน แล้ว​ฉัน​จะ​ปรับ​ให้​ใน Lightroom ขณะ​ที่​คุณ​ดู​อยู่
# Empty chat: second paragraph. Wraps; room about 300 pt a line.
# Lightroom terms: History (the panel), Profile, mask, Sky, Subject.
chat-welcome-abilities = ฉัน​ปรับ​แสง​และ​สี ครอบตัด​และ​ปรับ​ให้​ตรง มาสก์​ท้องฟ้า วัตถุ หรือ​ดวงตา​ของ​คน เปลี่ยน​เป็น​ขาวดำ หรือ​ลอง​โปรไฟล์​อื่น​ได้ ไม่​แน่ใจ​ว่า​จะ​เริ่ม​ตรง​ไหน? ถาม​ว่า​ฉัน​จะ​เปลี่ยน​อะไร ทุก​การ​เปลี่ยนแปลง​เป็น​ขั้นตอน​หนึ่ง​ใน​ประวัติ​ของ Lightroom และ​เลิกทำ​จะ​ย้อนกลับ​ได้
# Empty chat: line above the suggestions. Room: about 200 pt.
chat-welcome-try = ลอง​สัก​อย่าง:
# Empty chat: a suggestion; a click sends it as a message. Room: about 280 pt.
chat-suggestion-brighter = ทำ​ให้​สว่าง​ขึ้น​และ​อุ่น​ขึ้น​อีก​นิด
# Empty chat: a suggestion; a click sends it as a message. Room: about 280 pt.
chat-suggestion-sky = ทำ​ให้​ท้องฟ้า​สี​ฟ้า​เข้ม​ขึ้น
# Empty chat: a suggestion; a click sends it as a message. Room: about 280 pt.
chat-suggestion-subject = ทำ​ให้​วัตถุ​เด่น​ขึ้น
# Empty chat: a suggestion; a click sends it as a message. Room: about 280 pt.
chat-suggestion-straighten = ปรับ​ให้​ตรง​และ​ครอบตัด​ให้​แคบ​ลง​อีก​นิด
# Empty chat: a suggestion; a click sends it as a message. Room: about 280 pt.
# Lightroom term: Black & White.
chat-suggestion-black-and-white = ลอง​ทำ​เป็น​ขาวดำ
# Empty chat: a suggestion; a click sends it as a message. Room: about 280 pt.
chat-suggestion-what-would-you-change = คุณ​จะ​เปลี่ยน​อะไร​ใน​ภาพถ่าย​นี้?
# Empty chat: small grey tip under the suggestions. Wraps; room about 300 pt a line.
chat-welcome-tip = เคล็ดลับ: คลิก​ภาพ​ใน​แชท​เพื่อ​ดู​ภาพ​ขนาด​ใหญ่ และ​มาร์ก​จุด​บน​ภาพ​เพื่อ​ถาม​เรื่อง​สี​ของ​จุด​นั้น

## The strength slider under Parvel’s latest edit

# Label left of the strength slider. Room: about 60 pt.
chat-strength = ความแรง
# Small caption under the slider’s left end. Room: about 40 pt.
chat-strength-less = น้อย​ลง
# Small caption under the slider’s right end. Room: about 40 pt.
chat-strength-more = มาก​ขึ้น
# Tooltip of the strength slider. Room: about 260 pt, wraps.
# $edit: the name of Parvel’s latest edit, as Parvel named it.
chat-strength-tip = ความแรง​ของ “{ $edit }”: ลาก​ปรับ​ตาม​ชอบ ไม่​ต้อง​ส่ง​ข้อความ ไม่​ใช้​เครดิต

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover

# Thumbs up: its tooltip and its name for assistive technology. Room: about 160 pt.
chat-feedback-good = คำตอบ​ดี
# Thumbs down: its tooltip, its name for assistive technology, and the popover’s name. Room: about 160 pt.
chat-feedback-bad = คำตอบ​ไม่​ดี
# Tooltip of the thumb that was chosen. Room: about 160 pt.
chat-feedback-thanks = ขอบคุณ​ที่​บอก​เรา
# Thumbs-down popover: grey hint in the empty text field. Room: about 280 pt.
chat-feedback-text-hint = เกิด​อะไร​ผิดพลาด? (ไม่​บังคับ)
# Thumbs-down popover: primary button that sends the rating. Room: about 60 pt.
chat-feedback-send = ส่ง
# Thumbs-down popover: button that closes it without sending. Room: about 60 pt.
chat-feedback-close = ปิด

## The message box

# Grey hint in the empty message box while signed out. Room: about 280 pt.
chat-hint-signed-out = ลงชื่อ​เข้าใช้​เพื่อ​แชท​กับ Parvel
# Grey hint in the empty message box. Room: about 280 pt.
chat-hint = ขอ​ให้ Parvel แก้ไข​ภาพถ่าย​นี้ หรือ​ถาม​เกี่ยวกับ​ภาพ
# Grey hint in the empty message box while no photo is open. Room: about 280 pt.
chat-hint-waiting = กำลัง​รอ​ภาพถ่าย…
# Button right of the message box. Room: about 48 pt (the button grows only a little).
chat-send = ส่ง
# The same button while an answer runs. Room: about 48 pt.
chat-stop = หยุด

## Errors in the chat

# Error row when this version must update and is already updating itself. Wraps; room about 300 pt a line.
chat-error-updating-itself = Parvel เวอร์ชัน​นี้​ต้อง​อัปเดต และ​กำลัง​อัปเดต​ตัวเอง จะ​เปิด​ขึ้น​ใหม่​ใน​อีก​สัก​ครู่
# Button on an out-of-credits row for accounts on a plan. Room: about 90 pt.
chat-error-get-credits = รับ​เครดิต
# Button on an out-of-credits row for accounts that buy credits. Room: about 90 pt.
chat-error-buy-credits = ซื้อ​เครดิต
# Button on an error row that sends the request again. Room: about 80 pt.
chat-error-try-again = ลอง​อีก​ครั้ง

## Pictures in the chat

# Tooltip of a picture in the chat. Room: about 200 pt.
chat-thumb-tip = คลิก​เพื่อ​ดู​ภาพ​ขนาด​ใหญ่
# Small grey text in place of a picture that cannot be read. Room: about 200 pt.
chat-image-missing = (ไม่​มี​ภาพ)
# Title of a crop picture that shows the whole image with the current crop outlined. Room: about 250 pt.
# Lightroom term: crop.
chat-crop-whole = ภาพ​ทั้งหมด พร้อม​กรอบ​ครอบตัด​ปัจจุบัน
# Title of a picture with a crop Parvel proposes. Room: about 250 pt.
chat-crop-proposal = การ​ครอบตัด​ที่​เสนอ (ยัง​ไม่​ได้​ใช้)

## Questions (a dialog over the chat)

# Dialog title before a revert. Room: about 280 pt, wraps.
chat-confirm-revert-title = คืนค่า​ทุก​ขั้นตอน​ของ Parvel?
# Dialog text before a revert. Wraps; room about 280 pt a line.
# Lightroom term: History (the panel).
# $steps: the number of Parvel’s steps taken back (a count).
chat-confirm-revert-body = การ​ทำ​นี้​จะ​คืน​ภาพถ่าย​ให้​เป็น​เหมือน​ก่อน​ขั้นตอน​แรก​ของ Parvel ({ $steps } ขั้นตอน) ประวัติ​ของ Lightroom ยัง​เก็บ​บันทึก​ไว้
# Dialog button that reverts. Room: about 90 pt.
chat-confirm-revert = คืนค่า
# Dialog title before a revert when the photo was changed by hand since Parvel’s last step. Room: about 280 pt, wraps.
chat-confirm-revert-anyway-title = ยัง​คง​คืนค่า​หรือ​ไม่?
# Dialog title before an undo when the photo was changed by hand since Parvel’s last step. Room: about 280 pt, wraps.
chat-confirm-undo-anyway-title = ยัง​คง​เลิกทำ​หรือ​ไม่?
# Dialog text under both titles above. Wraps; room about 280 pt a line.
# $settings: the names of the settings changed by hand, joined by commas (Lightroom’s names, for example “Exposure, Contrast”).
chat-confirm-changed-by-hand = ภาพถ่าย​ถูก​แก้​ด้วย​มือ​หลัง​ขั้นตอน​ล่าสุด​ของ Parvel ({ $settings }) ถ้า​ทำ​ต่อ การ​เปลี่ยนแปลง​นั้น​จะ​หาย​ไป
# Dialog button that reverts although the photo was changed by hand. Room: about 120 pt.
chat-confirm-revert-anyway = ยืนยัน​คืนค่า
# Dialog button that undoes although the photo was changed by hand. Room: about 120 pt.
chat-confirm-undo-anyway = ยืนยัน​เลิกทำ
# Dialog title before signing out. Room: about 280 pt.
chat-confirm-sign-out-title = ออก​จาก​ระบบ?
# Dialog text before signing out a computer signed in with a shared token (no account). Wraps; room about 280 pt a line.
chat-confirm-sign-out-shared = คอมพิวเตอร์​เครื่อง​นี้​ลงชื่อ​เข้าใช้​ด้วย​โทเค็น​ที่​ใช้​ร่วม​กัน การ​ออก​จาก​ระบบ​จะ​ลบ​โทเค็น​ออก​จาก​เครื่อง​นี้ ลงชื่อ​เข้าใช้​จะ​นำ​กลับ​มา
# Dialog text before signing out when neither the computer’s name nor the e-mail address is known. Wraps; room about 280 pt a line.
chat-confirm-sign-out-body = คอมพิวเตอร์​เครื่อง​นี้​ลงชื่อ​เข้าใช้​อยู่ การ​ออก​จาก​ระบบ​จะ​ลบ​การ​ลงชื่อ​เข้าใช้​ออก​จาก​เครื่อง​นี้​และ​จาก @WEB_DOMAIN@ ลงชื่อ​เข้าใช้​จะ​นำ​กลับ​มา
# Dialog text before signing out when the computer’s name is known. Wraps; room about 280 pt a line.
# $device: this computer’s name as the account knows it.
chat-confirm-sign-out-body-device = คอมพิวเตอร์​เครื่อง​นี้ ({ $device }) ลงชื่อ​เข้าใช้​อยู่ การ​ออก​จาก​ระบบ​จะ​ลบ​การ​ลงชื่อ​เข้าใช้​ออก​จาก​เครื่อง​นี้​และ​จาก @WEB_DOMAIN@ ลงชื่อ​เข้าใช้​จะ​นำ​กลับ​มา
# Dialog text before signing out when the account’s e-mail address is known. Wraps; room about 280 pt a line.
# $email: the account’s e-mail address.
chat-confirm-sign-out-body-email = คอมพิวเตอร์​เครื่อง​นี้​ลงชื่อ​เข้าใช้​เป็น { $email } การ​ออก​จาก​ระบบ​จะ​ลบ​การ​ลงชื่อ​เข้าใช้​ออก​จาก​เครื่อง​นี้​และ​จาก @WEB_DOMAIN@ ลงชื่อ​เข้าใช้​จะ​นำ​กลับ​มา
# Dialog text before signing out when both are known. Wraps; room about 280 pt a line.
# $device: this computer’s name as the account knows it.
# $email: the account’s e-mail address.
chat-confirm-sign-out-body-device-email = คอมพิวเตอร์​เครื่อง​นี้ ({ $device }) ลงชื่อ​เข้าใช้​เป็น { $email } การ​ออก​จาก​ระบบ​จะ​ลบ​การ​ลงชื่อ​เข้าใช้​ออก​จาก​เครื่อง​นี้​และ​จาก @WEB_DOMAIN@ ลงชื่อ​เข้าใช้​จะ​นำ​กลับ​มา
# Dialog button that signs out. Room: about 90 pt.
chat-confirm-sign-out = ออก​จาก​ระบบ
# Dialog button that closes every question without doing anything. Room: about 90 pt.
chat-confirm-cancel = ยกเลิก

## The large view: an image of the chat open large

# Large view: title of the photo as sent with a message. Room: about 300 pt.
viewer-title-with-message = ภาพ​ที่​ส่ง​ไป​กับ​ข้อความ​ของ​คุณ
# Large view: title of the photo as sent with a photo search. Room: about 300 pt.
viewer-title-with-search = ภาพ​ที่​ส่ง​ไป​กับ​การ​ค้นหา​ของ​คุณ
# Large view: title of the image on which you marked your points. Room: about 300 pt.
viewer-title-your-points = จุด​ของ​คุณ
# Large view: title of an image Parvel measured colours on. Room: about 300 pt.
viewer-title-measured = วัด​ค่า​ที่​นี่
# Large view: title while points are being marked. Room: about 300 pt.
viewer-title-mark-points = มาร์ก​จุด
# Large view: title of a close-up of a measured spot. Room: about 300 pt.
# $n: the number of the spot within its measurement, from 1.
viewer-title-close-up = ภาพ​ระยะใกล้ { $n }
# Large view: title of any other image. Room: about 300 pt.
viewer-title-image = ภาพ
# Large view: button at the left of the bar, back to the chat. Room: about 60 pt.
viewer-back = กลับ
# Tooltip of Back. Room: about 200 pt.
viewer-back-tip = กลับ​ไป​ที่​แชท (Esc)
# Large view: button that opens the point picker on this image. Room: about 100 pt.
viewer-mark-points = มาร์ก​จุด
# Tooltip of Mark points. Room: about 280 pt.
viewer-mark-points-tip = มาร์ก​จุด​บน​ภาพ​นี้​เพื่อ​ถาม​เรื่อง​สี​ของ​จุด​นั้น
# Large view: the image area’s name for assistive technology (not drawn).
viewer-image = ภาพ
# Large view: centred text when the image cannot be loaded. Room: about 300 pt.
viewer-image-not-loaded = โหลด​ภาพ​ไม่​ได้
# Large view: the small overview’s name for assistive technology (not drawn).
viewer-overview = ภาพ​รวม​ของ​ทั้ง​ภาพ
# Zoom bar: button that fits the whole image. Room: about 40 pt.
viewer-zoom-fit = พอดี
# Tooltip of Fit. Room: about 260 pt.
viewer-zoom-fit-tip = แสดง​ทั้ง​ภาพ​ให้​พอดี (Z หรือ ⌘0 / Ctrl+0)
# Tooltip of the 1:1 button. Room: about 260 pt, wraps.
viewer-zoom-1-tip = หนึ่ง​พิกเซล​ของ​ภาพ​ต่อ​หนึ่ง​พอยต์ ตาม​ที่​เอเจนต์​วัด (Z)
# Tooltip of the 2:1 button. Room: about 260 pt.
viewer-zoom-2-tip = สอง​พอยต์​ต่อ​หนึ่ง​พิกเซล
# Tooltip of the 4:1 button. Room: about 260 pt.
viewer-zoom-4-tip = สี่​พอยต์​ต่อ​หนึ่ง​พิกเซล ใกล้​ที่สุด

## The point picker (the large view with a list of points)

# Point picker: button at the left of the bar. Room: about 60 pt.
picker-cancel = ยกเลิก
# Tooltip of Cancel. Room: about 260 pt.
picker-cancel-tip = คืน​จุด​ให้​เป็น​เหมือนเดิม (Esc)
# Point picker: primary button at the right of the bar. Room: about 64 pt.
picker-done = เสร็จสิ้น
# Tooltip of Done. Room: about 260 pt.
picker-done-tip = เก็บ​จุด​เหล่านี้​ไว้​สำหรับ​ข้อความ​ถัดไป​ของ​คุณ (Return)
# Point picker: button above the list that removes every point. Room: about 80 pt.
picker-clear-all = ล้าง​ทั้งหมด
# Tooltip of Clear all. Room: about 200 pt.
picker-clear-all-tip = ลบ​ทุก​จุด
# Point picker: guidance above the empty list. Room: about 300 pt; shorter forms follow.
# $max: the most points the picker holds (6).
picker-guidance-first = คลิก​ภาพถ่าย​เพื่อ​มาร์ก​จุด​ได้​สูงสุด { $max } จุด
# Point picker: short form of the guidance above. Room: about 200 pt.
picker-guidance-first-short = คลิก​ภาพถ่าย​เพื่อ​มาร์ก​จุด
# Point picker: the count of points, alone or at the start of the guidance below. Room: about 100 pt.
# $n: the number of points marked (a number).
# $max: the most points the picker holds (6), a count.
picker-count = { $n } จาก { $max } จุด
# Point picker: guidance while more points can be added. Room: about 300 pt; shorter forms follow.
# $count: the text of “picker-count”.
picker-guidance-add = { $count } คลิก​ภาพถ่าย​เพื่อ​เพิ่ม​จุด ลาก​จุด​เพื่อ​ย้าย คลิก​จุด​เพื่อ​ลบ
# Point picker: shorter form of the guidance above. Room: about 240 pt.
# $count: the text of “picker-count”.
picker-guidance-add-move = { $count } คลิก​เพื่อ​เพิ่ม ลาก​จุด​เพื่อ​ย้าย
# Point picker: shortest form of the guidance above (after it, the count alone). Room: about 200 pt.
# $count: the text of “picker-count”.
picker-guidance-add-short = { $count } คลิก​เพื่อ​เพิ่ม หรือ​คลิก​จุด​เพื่อ​ลบ
# Point picker: guidance when no more points can be added. Room: about 300 pt.
# $count: the text of “picker-count”.
picker-guidance-full = { $count } ลาก​จุด​เพื่อ​ย้าย คลิก​จุด​เพื่อ​ลบ
# Point picker: short form of the guidance above (after it, the count alone). Room: about 200 pt.
# $count: the text of “picker-count”.
picker-guidance-full-short = { $count } คลิก​จุด​เพื่อ​ลบ
# Point picker: grey text in the empty list. Wraps; room about 300 pt a line.
picker-empty = ค่า​ที่​อ่าน​ได้​จะ​แสดง​ที่​นี่ เสร็จสิ้น​จะ​เก็บ​จุด​ไว้​สำหรับ​ข้อความ​ถัดไป​ของ​คุณ
# Point picker: banner under the empty list when points wait on another image. Wraps; room about 280 pt a line.
# $n: the number of points waiting (a count).
picker-replaces = จุด​ที่​คุณ​มาร์ก​ที่​นี่​จะ​แทน​ที่ { $n } จุด​ที่​รอ​อยู่​บน​ภาพ​อื่น
# Point picker: in a point’s row in place of its figures. Room: about 240 pt.
picker-no-reading = ไม่​มี​ค่า: อ่าน​ภาพ​ไม่​ได้
# Point picker: the cross at a row’s end, its name for assistive technology (not drawn).
# $n: the point’s number, from 1.
picker-remove-point = ลบ​จุด { $n }

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)

# One colour reading, in the chat and the zoom bar. Keep the figures in this order; spaces become no-break spaces. Room: about 300 pt, wraps only between spots.
# $label: the spot’s name (Parvel’s word for it, or the text of “reading-point”).
# $l: L* (lightness), a whole number.
# $a: a* (green to red), a whole number.
# $b: b* (blue to yellow), a whole number.
# $red: the sRGB red channel, 0 to 255.
# $green: the sRGB green channel, 0 to 255.
# $blue: the sRGB blue channel, 0 to 255.
reading-line = { $label }: L { $l } a { $a } b { $b }, sRGB { $red } { $green } { $blue }
# A reading with its warnings. Room: about 300 pt, wraps only between spots.
# $reading: the text of “reading-line”.
# $flags: the warnings, joined by “reading-flag-separator”.
reading-line-flagged = { $reading } ({ $flags })
# Warning: the spot’s colour varies a lot. Room: about 60 pt.
reading-flag-uneven = ไม่​สม่ำเสมอ
# Warning: part of the spot is clipped to black or white. Room: about 60 pt.
reading-flag-clipped = ถูก​ตัด​ค่า
# Warning: part of the spot lies at the edge of sRGB. Room: about 80 pt.
reading-flag-beyond-srgb = เกิน sRGB
# Separator between warnings (a comma and a space). Room: a few points.
reading-flag-separator = { ", " }
# Point picker: the warnings after a point’s figures. Room: about 120 pt.
# $flags: the warnings, joined by “reading-flag-separator”.
reading-flags = ({ $flags })
# Point picker: heading of the L* column. Room: about 20 pt.
reading-column-l = L
# Point picker: heading of the a* column. Room: about 20 pt.
reading-column-a = a
# Point picker: heading of the b* column. Room: about 20 pt.
reading-column-b = b
# Point picker: heading of the sRGB columns. Room: about 40 pt.
reading-column-srgb = sRGB
# The name of one of your own marked points, in readings. Room: about 60 pt.
# $n: the point’s number, from 1.
reading-point = จุด { $n }
# Zoom bar: the name of the live reading under the pointer. Room: about 40 pt.
reading-here = ที่​นี่
# Chat line of the spots Parvel measured. Room: about 300 pt, wraps only between spots.
# $spots: the readings, joined by “reading-spot-separator”.
reading-measured = วัด​แล้ว { $spots }
# Chat line of the points you marked and sent. Room: about 300 pt, wraps only between spots.
# $spots: the readings, joined by “reading-spot-separator”.
reading-your-points = จุด​ของ​คุณ { $spots }
# Separator between the spots of a measurement line (a semicolon and a space). Room: a few points.
reading-spot-separator = { "; " }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)

# Status line while Parvel reads the photo’s settings from Lightroom. Room: about 300 pt.
status-reading-photo = กำลัง​อ่าน​ภาพถ่าย
# Status line when the photo has not changed since the last render. Room: about 300 pt.
status-unchanged = ไม่​มี​การ​เปลี่ยนแปลง​ตั้งแต่​การ​เรนเดอร์​ครั้ง​ล่าสุด ไม่​เรนเดอร์​ใหม่
# Status line while Lightroom renders the photo for Parvel. Room: about 300 pt.
status-rendering = กำลัง​เรนเดอร์​ภาพถ่าย
# Status line when Lightroom’s preview is out of date and sent anyway. Room: about 300 pt.
# Lightroom term: preview.
status-preview-out-of-date = ภาพตัวอย่าง​ของ Lightroom ไม่​เป็น​ปัจจุบัน ส่ง​ไป​ตาม​ที่​เป็น
# Status line when Lightroom has no preview of the photo. Room: about 300 pt.
# Lightroom term: preview.
status-no-preview = Lightroom ไม่​มี​ภาพตัวอย่าง​ของ​ภาพถ่าย​นี้ จึง​ไม่​ได้​ส่ง
# Status line before a full-size render after an edit of a Detail slider. Room: about 300 pt.
status-rendering-full-size-again = กำลัง​เรนเดอร์​ภาพถ่าย​ขนาด​เต็ม​เพื่อ​ดู​ใกล้​ขึ้น​อีก​ครั้ง
# Status line when a render was made. Room: about 300 pt.
# $width: the render’s width in pixels, plain digits.
# $height: the render’s height in pixels, plain digits.
# $source: where it came from: the text of “status-rendered-from-export”, “status-rendered-from-preview” or “status-rendered-from-export-because”.
# $seconds: how long it took, with one decimal (“2.0”).
status-rendered = เรนเดอร์ { $width }x{ $height } จาก​{ $source } ใน { $seconds } วินาที
# Status line when a render was made and converted to sRGB. Room: about 300 pt.
# $width: the render’s width in pixels, plain digits.
# $height: the render’s height in pixels, plain digits.
# $source: where it came from, as in “status-rendered”.
# $seconds: how long it took, with one decimal (“2.0”).
# $colour: the text of “status-rendered-colour”.
status-rendered-converted = เรนเดอร์ { $width }x{ $height } จาก​{ $source } ใน { $seconds } วินาที { $colour }
# Inside “status-rendered”: the render came from Lightroom’s preview. Room: part of the 300 pt status line.
# Lightroom term: preview.
# $width: the preview’s width in pixels, plain digits.
# $height: the preview’s height in pixels, plain digits.
status-rendered-from-preview = ภาพตัวอย่าง ({ $width }x{ $height })
# Inside “status-rendered”: the render is an export. Room: part of the 300 pt status line.
# Lightroom term: Export.
status-rendered-from-export = การ​ส่ง​ออก
# Inside “status-rendered”: the render is an export because the preview could not be used. Room: part of the 300 pt status line.
# $why: the reason, in English as the plug-in gives it.
status-rendered-from-export-because = การ​ส่ง​ออก (ภาพตัวอย่าง: { $why })
# Inside “status-rendered-converted”. Room: part of the 300 pt status line.
# $profile: the name of the colour profile the render was converted from (for example “Display P3”).
status-rendered-colour = แปลง​เป็น sRGB จาก { $profile }
# Status line while Lightroom computes an AI selection. Room: about 300 pt.
# Lightroom term: Select Subject / Select Sky (AI masks).
status-computing-ai-selection = Lightroom กำลัง​คำนวณ​การ​เลือก​ด้วย AI
# Status line before Parvel measures colours. Room: about 300 pt.
status-rendering-to-measure = กำลัง​เรนเดอร์​ภาพถ่าย​เพื่อ​วัด​ค่า
# Status line before Parvel compares the photo with its original. Room: about 300 pt.
status-rendering-to-compare = กำลัง​เรนเดอร์​ภาพถ่าย​เพื่อ​เปรียบเทียบ
# Status line before Parvel looks closer. Room: about 300 pt.
status-rendering-full-size = กำลัง​เรนเดอร์​ภาพถ่าย​ขนาด​เต็ม
# Status line when a crop proposal was drawn. Room: about 300 pt.
# $path: the path of the image file drawn.
status-crop-drawn = วาด​กรอบ​ครอบตัด​บน​ภาพ​ก่อน​หน้า​แล้ว: { $path }
# Status line while Parvel searches the catalog for photos. Room: about 300 pt.
catalog-searching = กำลัง​ค้นหา​ใน​แคตตาล็อก…
# Status line while Lightroom goes back to the photos shown before a search. Room: about 300 pt.
catalog-going-back = กำลัง​กลับ​ไป​ที่​ภาพถ่าย​ก่อน​การ​ค้นหา…

## The chat: one line per thing the agent did (a full line of the chat, wraps)

# Step: Parvel applied an edit, with the settings it changed. Room: a full chat line, about 300 pt, wraps.
# $name: the edit’s name, as Parvel named it.
# $changes: the settings changed, joined by “step-changes-separator” (Lightroom’s names, in English).
step-applied = ใช้ { $name } แล้ว ({ $changes })
# Step: Parvel applied an edit (older chats, without the settings). Room: a full chat line, about 300 pt, wraps.
# $name: the edit’s name, as Parvel named it.
step-applied-unlisted = ใช้ { $name } แล้ว
# Separator between changed settings (a comma and a space). Room: a few points.
step-changes-separator = { ", " }
# Step: an edit was not applied. Room: a full chat line, about 300 pt, wraps.
# $why: the reason, in English.
step-not-applied = ไม่​ได้​ใช้: { $why }
# Step: colours were not measured. Room: a full chat line, about 300 pt, wraps.
# $why: the reason, in English.
step-not-measured = ไม่​ได้​วัด: { $why }
# Step: Parvel listed Lightroom’s profile groups. Room: a full chat line, about 300 pt, wraps.
# Lightroom term: Profile Browser, profile group.
step-profile-groups = แสดง​รายการ​กลุ่ม​โปรไฟล์​แล้ว
# Step: Parvel looked for profiles. Room: a full chat line, about 300 pt, wraps.
# Lightroom term: profile.
# $query: what Parvel looked for, as it wrote it.
step-profiles = ค้นหา​โปรไฟล์​ที่​ตรง​กับ “{ $query }”
# Step: a photo search found nothing. Room: a full chat line, about 300 pt, wraps.
step-searched-nothing = ค้นหา​ใน​แคตตาล็อก​แล้ว: ไม่​พบ​ภาพ​ที่​ตรง
# Step: a photo search found photos and showed them in a collection. Room: a full chat line, about 300 pt, wraps.
# Lightroom term: collection.
# $n: the number of photos found (a count).
# $collection: the collection’s name.
step-searched-shown = ค้นหา​ใน​แคตตาล็อก​แล้ว: { $n } ภาพ แสดง​ใน “{ $collection }”
# Step: a photo search found photos without showing them. Room: a full chat line, about 300 pt, wraps.
# $n: the number of photos found (a count).
step-searched-not-shown = ค้นหา​ใน​แคตตาล็อก​แล้ว: { $n } ภาพ ไม่​ได้​แสดง
# Step: a photo search (older chats, without a count). Room: a full chat line, about 300 pt, wraps.
step-searched = ค้นหา​ใน​แคตตาล็อก​แล้ว
# Step: Lightroom went back to the photos it showed before a search. Room: a full chat line, about 300 pt, wraps.
step-returned = กลับ​ไป​ที่​สิ่ง​ที่ Lightroom แสดง​ก่อน​การ​ค้นหา
# Step: Parvel wanted photo search’s description, but photo search is off. Room: a full chat line, about 300 pt, wraps.
step-described-search-off = การ​ค้นหา​ภาพถ่าย​ปิด​อยู่: ไม่​ได้​อ่าน​คำอธิบาย
# Step: Parvel wanted photo search’s description, but photo search needs credits first. Room: a full chat line, about 300 pt, wraps.
step-described-needs-purchase = การ​ค้นหา​ภาพถ่าย​จะ​เปิด​เมื่อ​ซื้อ​เครดิต​แล้ว: ไม่​ได้​อ่าน​คำอธิบาย
# Step: Parvel wanted photo search’s description, but photo search needs a plan. Room: a full chat line, about 300 pt, wraps.
step-described-needs-plan = การ​ค้นหา​ภาพถ่าย​มา​พร้อม​แพ็กเกจ: ไม่​ได้​อ่าน​คำอธิบาย
# Step: Parvel read photo search’s description of the chat’s photo. Room: a full chat line, about 300 pt, wraps.
step-described-this = อ่าน​คำอธิบาย​ภาพถ่าย​นี้​จาก​การ​ค้นหา​ภาพถ่าย​แล้ว
# Step: Parvel read photo search’s description of another photo. Room: a full chat line, about 300 pt, wraps.
# $id: the photo’s id in the Lightroom catalog, as plain digits.
step-described-photo = อ่าน​คำอธิบาย​ภาพถ่าย { $id } จาก​การ​ค้นหา​ภาพถ่าย​แล้ว
# Step: photo search has not described the chat’s photo yet. Room: a full chat line, about 300 pt, wraps.
step-not-described-this = การ​ค้นหา​ภาพถ่าย​ยัง​ไม่​มี​คำอธิบาย​ของ​ภาพถ่าย​นี้
# Step: photo search has not described another photo yet. Room: a full chat line, about 300 pt, wraps.
# $id: the photo’s id in the Lightroom catalog, as plain digits.
step-not-described-photo = การ​ค้นหา​ภาพถ่าย​ยัง​ไม่​มี​คำอธิบาย​ของ​ภาพถ่าย { $id }
# Step: Parvel read photo search’s description (older chats). Room: a full chat line, about 300 pt, wraps.
step-described = อ่าน​คำอธิบาย​จาก​การ​ค้นหา​ภาพถ่าย​แล้ว
# Step: Parvel looked something up in Lightroom’s help. Room: a full chat line, about 300 pt, wraps.
# $query: what Parvel looked up, as it wrote it.
step-looked-up = ค้นหา “{ $query }” ใน​วิธี​ใช้ Lightroom แล้ว
# Step: Parvel looked something up in Lightroom’s help and found nothing. Room: a full chat line, about 300 pt, wraps.
# $query: what Parvel looked up, as it wrote it.
step-looked-up-nothing = ค้นหา “{ $query }” ใน​วิธี​ใช้ Lightroom แล้ว: ไม่​พบ​ผล​ที่​ตรง
# Step: Parvel compared the photo with its original. Room: a full chat line, about 300 pt, wraps.
step-compared = เปรียบเทียบ​ภาพถ่าย​กับ​ต้นฉบับ ก่อน​การ​แก้ไข​ครั้ง​แรก​ของ Parvel แล้ว
# Step: there was nothing to compare. Room: a full chat line, about 300 pt, wraps.
step-nothing-to-compare = ไม่​มี​อะไร​ให้​เปรียบเทียบ: ไม่​มี​การ​แก้ไข​ของ Parvel อยู่
# Step: Parvel looked closer at one or more parts of the photo. Room: a full chat line, about 300 pt, wraps.
# $view: the close-ups (“caption-closer”), joined by “step-looked-closer-separator”.
step-looked-closer = ดู​ใกล้​ขึ้น​ที่ { $view }
# Step: Parvel looked closer at two parts of the photo. Room: a full chat line, about 300 pt, wraps.
# $first: the first close-up (“caption-closer”).
# $second: the second close-up (“caption-closer”).
step-looked-closer-two = ดู​ใกล้​ขึ้น​ที่ { $first } และ { $second }
# Separator between close-ups (“ and ” with its spaces). Room: a few points.
step-looked-closer-separator = { " และ " }
# Step: Parvel measured the straight lines of the photo. Room: a full chat line, about 300 pt, wraps.
# $lines: one text per line (“step-level-is-level” and the like), joined by “step-level-separator”.
step-level = วัด​เส้น​ตรง​แล้ว: { $lines }
# Step: Parvel measured the straight lines and found none. Room: a full chat line, about 300 pt, wraps.
step-level-none = วัด​เส้น​ตรง​แล้ว: ไม่​พบ​เส้น​ตรง
# Separator between the measured lines (a semicolon and a space). Room: a few points.
step-level-separator = { "; " }
# The colour in which a measured line is drawn on the level image, inside the line texts below. Room: a full chat line, about 300 pt, wraps.
# $colour: red, yellow, cyan, magenta, lime, orange or white (keep these keys).
step-level-colour =
    { $colour ->
        [red] เส้น​สี​แดง
        [yellow] เส้น​สี​เหลือง
        [cyan] เส้น​สี​ฟ้า​อม​เขียว
        [magenta] เส้น​สี​ม่วง​แดง
        [lime] เส้น​สี​เขียว​มะนาว
        [orange] เส้น​สี​ส้ม
       *[white] เส้น​สี​ขาว
    }
# A horizontal line that is level. Room: a full chat line, about 300 pt, wraps.
# $colour: the line’s colour (“step-level-colour”).
step-level-is-level = { $colour } ได้​ระดับ​แนว​นอน
# A vertical line that is plumb. Room: a full chat line, about 300 pt, wraps.
# $colour: the line’s colour (“step-level-colour”).
step-level-is-plumb = { $colour } ได้​ระดับ​แนว​ดิ่ง
# A horizontal line lower on the right. Room: a full chat line, about 300 pt, wraps.
# $colour: the line’s colour (“step-level-colour”).
# $degrees: the tilt, with one decimal.
step-level-falls = { $colour } ลาด​ลง​ทาง​ขวา { $degrees }°
# A horizontal line higher on the right. Room: a full chat line, about 300 pt, wraps.
# $colour: the line’s colour (“step-level-colour”).
# $degrees: the tilt, with one decimal.
step-level-rises = { $colour } ลาด​ขึ้น​ทาง​ขวา { $degrees }°
# A vertical line whose top leans right. Room: a full chat line, about 300 pt, wraps.
# $colour: the line’s colour (“step-level-colour”).
# $degrees: the tilt, with one decimal.
step-level-leans-right = { $colour } เอียง​ไป​ทาง​ขวา { $degrees }°
# A vertical line whose top leans left. Room: a full chat line, about 300 pt, wraps.
# $colour: the line’s colour (“step-level-colour”).
# $degrees: the tilt, with one decimal.
step-level-leans-left = { $colour } เอียง​ไป​ทาง​ซ้าย { $degrees }°

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)

# Caption of the photo as sent with your message. Room: about 250 pt.
caption-with-your-message = พร้อม​ข้อความ​ของ​คุณ
# Caption of the photo as sent with a photo search. Room: about 250 pt.
caption-sent-with-search = ส่ง​ไป​กับ​การ​ค้นหา​ของ​คุณ
# Caption of the photo after one of Parvel’s edits. Room: about 250 pt.
# $name: the edit’s name, as Parvel named it.
caption-after = หลัง “{ $name }”
# Caption of the photo after an edit whose name is not known. Room: about 250 pt.
caption-after-an-apply = หลัง​การ​ปรับ​ใช้
# Caption of the photo as it was before Parvel’s first edit. Room: about 250 pt.
caption-original = ก่อน​การ​แก้ไข​ครั้ง​แรก​ของ Parvel
# Caption of the photo as it is now. Room: about 250 pt.
caption-now = ตอนนี้
# Caption of a close-up, and one close-up inside “step-looked-closer”. Room: about 250 pt.
# $label: Parvel’s name for the part of the photo.
# $zoom: the close-up’s zoom in percent (a number).
caption-closer = “{ $label }” ที่ { $zoom } %
# Caption of the image with the measured straight lines. Room: about 250 pt, wraps.
caption-level = เส้น​ตรง​ที่​วัด​ได้ แต่​ละ​เส้น​มี​เส้น​ประ​แนว​นอน​หรือ​แนว​ดิ่ง​อยู่​ข้าง
# Caption of the photo after an undo. Room: about 250 pt.
caption-after-undo = หลัง​การ​เลิกทำ
# Caption of the photo after a revert. Room: about 250 pt.
caption-after-revert = หลัง​การ​คืนค่า
# Caption of the photo as it is now, after other changes. Room: about 250 pt.
caption-photo-now = ภาพถ่าย​ตอนนี้

## The chat: notes (a full line of the chat, wraps)

# Note after an undo. Room: a full chat line, about 300 pt, wraps.
# $names: the undone edits, each in “note-undid-name”, joined by “note-names-separator”.
# $count: the number of edits undone (a count; English does not use it).
note-undid = เลิกทำ { $names } แล้ว
# One undone edit inside “note-undid”. Room: a full chat line, about 300 pt, wraps.
# $name: the edit’s name, as Parvel named it.
note-undid-name = “{ $name }”
# Separator between edit names (a comma and a space). Room: a few points.
note-names-separator = { ", " }
# Note after a revert. Room: a full chat line, about 300 pt, wraps.
# $names: the reverted edits’ names, joined by “note-names-separator”.
# $count: the number of edits reverted (a count, 0 for none; English does not use it).
note-reverted = คืนค่า​ทุก​ขั้นตอน​ของ Parvel แล้ว ({ $names })
# Note after the chat moved to another photo. Room: a full chat line, about 300 pt, wraps.
# $photo: the photo’s name as the chat shows it.
note-switched = ย้าย​แชท​นี้​ไป​ที่ { $photo } แล้ว
# Note when the chat cannot be saved because the disk is full. Room: a full chat line, about 300 pt, wraps.
note-not-saving-disk-full = ดิสก์​ของ​คุณ​เต็ม จึง​ไม่​ได้​บันทึก​แชท​นี้ การ​แก้ไข​ยัง​ทำ​ต่อ​ได้ ให้​เพิ่ม​พื้นที่​ว่าง​เพื่อ​เก็บ​แชท​ถัดไป​ของ​คุณ
# Note when the chat cannot be saved. Room: a full chat line, about 300 pt, wraps.
note-not-saving = บันทึก​แชท​นี้​ไม่​ได้ จึง​จะ​ไม่​อยู่​ที่​นี่​ใน​ครั้ง​หน้า การ​แก้ไข​ยัง​ทำ​ต่อ​ได้
# Note when an edit was not made because its undo could not be saved on a full disk. Room: a full chat line, about 300 pt, wraps.
note-undo-not-saved-disk-full = ดิสก์​ของ​คุณ​เต็ม Parvel จึง​เก็บ​ข้อมูล​เลิกทำ​ของ​การ​แก้ไข​นี้​ไม่​ได้​และ​ไม่​ได้​แก้ไข ให้​เพิ่ม​พื้นที่​ว่าง​แล้ว​ลอง​อีก​ครั้ง
# Note when an edit was not made because its undo could not be saved. Room: a full chat line, about 300 pt, wraps.
note-undo-not-saved = Parvel บันทึก​ข้อมูล​เลิกทำ​ของ​การ​แก้ไข​นี้​ไม่​ได้ จึง​ไม่​ได้​แก้ไข ลอง​อีก​ครั้ง
# Note when Parvel’s undo history of the photo was damaged. Room: a full chat line, about 300 pt, wraps.
# Lightroom term: History (the panel).
note-journal-damaged = ประวัติ​การ​เลิกทำ​ของ Parvel สำหรับ​ภาพถ่าย​นี้​เสีย​หาย​และ​ถูก​รีเซ็ต​แล้ว ประวัติ​ของ Lightroom ยัง​มี​ทุก​ขั้นตอน
# Note under the strength slider’s edit after the photo was changed by hand. Room: a full chat line, about 300 pt, wraps.
note-hand-edit = คุณ​เปลี่ยน​ภาพถ่าย​ใน Lightroom หลัง​การ​แก้ไข​นี้ จึง​เปลี่ยน​ความแรง​ที่​นี่​ไม่​ได้
# Note when Lightroom’s preview is out of date. Room: a full chat line, about 300 pt, wraps.
# Lightroom terms: preview, Export, History.
note-render-stale = ภาพตัวอย่าง​ของ Lightroom สำหรับ​ภาพถ่าย​นี้​ไม่​เป็น​ปัจจุบัน Parvel จึง​เรนเดอร์​ให้​ตรง​ทุก​ครั้ง ซึ่ง​จะ​เพิ่ม​ขั้นตอน “ส่ง​ออก” ใน​ประวัติ​ทุก​ครั้ง การ​เลือก​ภาพถ่าย​อื่น​ใน Lightroom แล้ว​กลับ​มา​เลือก​ภาพ​นี้​อีก​ครั้ง​จะ​แก้​ปัญหา​นี้
# Note when Lightroom’s preview is blank. Room: a full chat line, about 300 pt, wraps.
# Lightroom terms: preview, Export, History, Library › Previews › Build Standard-Sized Previews, Library module.
note-preview-blank = ภาพตัวอย่าง​ของ Lightroom สำหรับ​ภาพถ่าย​นี้​ว่างเปล่า Parvel จึง​เรนเดอร์​ภาพ​เอง ซึ่ง​จะ​เพิ่ม​ขั้นตอน “ส่ง​ออก” ใน​ประวัติ​ทุก​ครั้ง หาก​ต้องการ​แก้​ภาพตัวอย่าง​ของ Lightroom ให้​เลือก ไลบรารี › ภาพตัวอย่าง › สร้าง​ภาพตัวอย่าง​ขนาด​มาตรฐาน ใน​โมดูล​ไลบรารี
# Note when a disk is nearly full and Lightroom cannot make previews. Room: a full chat line, about 300 pt, wraps.
# $drive: the disk’s name.
# $free: the free space (“disk-size-megabytes” or “disk-size-gigabytes”).
note-low-disk-renders = ดิสก์ “{ $drive }” ของ​คุณ​ใกล้​เต็ม (ว่าง { $free }) Lightroom สร้าง​ภาพตัวอย่าง​ของ​ภาพถ่าย​ไม่​ได้​จน​กว่า​จะ​มี​พื้นที่​มาก​ขึ้น: ให้​เพิ่ม​พื้นที่​ว่าง
# Note when a disk is nearly full. Room: a full chat line, about 300 pt, wraps.
# $drive: the disk’s name.
# $free: the free space (“disk-size-megabytes” or “disk-size-gigabytes”).
note-low-disk = ดิสก์ “{ $drive }” ของ​คุณ​ใกล้​เต็ม (ว่าง { $free }) Lightroom ต้อง​มี​พื้นที่​เพื่อ​สร้าง​ภาพตัวอย่าง​ของ​ภาพถ่าย: ให้​เพิ่ม​พื้นที่​ว่าง​ก่อน​แก้ไข
# Free disk space in megabytes, inside the disk notes. Room: about 60 pt.
# $size: whole megabytes, formatted.
disk-size-megabytes = { $size } MB
# Free disk space in gigabytes, inside the disk notes. Room: about 60 pt.
# $size: gigabytes with one decimal, formatted.
disk-size-gigabytes = { $size } GB
# Note when Lightroom kept analysis data that Parvel turned on and off again. Room: a full chat line, about 300 pt, wraps.
# Lightroom terms: Upright, lens profile (Enable Profile Corrections).
# $what: upright, lens-profile or both (keep these keys).
note-analysis-kept =
    Lightroom เก็บ​ข้อมูล​การ​วิเคราะห์​ของ { $what ->
        [upright] Upright
        [lens-profile] โปรไฟล์​เลนส์
       *[both] Upright และ​โปรไฟล์​เลนส์
    } ไว้​ใน​ภาพถ่าย (ลบ​จาก​ภายนอก Lightroom ไม่​ได้) การตั้งค่า​ปิด​อีก​ครั้ง​แล้ว​และ​ภาพ​ไม่​เปลี่ยน ตรวจสอบ​เทียบ​กับ​การ​เรนเดอร์​ก่อน​หน้า​แล้ว
# Note when computing a mask also updated other AI results. Room: a full chat line, about 300 pt, wraps.
# Lightroom term: mask, AI (Update AI settings).
# $results: the other results, in English, joined by “note-ai-elsewhere-separator”.
note-ai-elsewhere = ขณะ​คำนวณ​มาสก์​นี้ Lightroom ยัง​อัปเดต​ผล AI อื่น​ใน​ภาพถ่าย​ด้วย: { $results }
# Separator between AI results (a semicolon and a space). Room: a few points.
note-ai-elsewhere-separator = { "; " }
# Note when your marked points could not be measured. Room: a full chat line, about 300 pt, wraps.
# $n: the number of points (a count).
# $error: why, in English.
note-points-unmeasured = ไม่​ได้​ส่ง​จุด​ที่​คุณ​มาร์ก { $n } จุด: วัด​ค่า​ไม่​ได้ ({ $error }) ให้​มาร์ก​ใหม่​บน​ภาพ​ล่าสุด
# Note when your marked points were placed on an image too old to check. Room: a full chat line, about 300 pt, wraps.
# $n: the number of points (a count).
note-points-image-too-old = ไม่​ได้​ส่ง​จุด​ที่​คุณ​มาร์ก { $n } จุด: ภาพ​ที่​มาร์ก​ไว้​เก่า​เกิน​กว่า​จะ​ตรวจ​ได้​ว่า​ยัง​ชี้​ที่​สิ่ง​เดิม ให้​มาร์ก​ใหม่​บน​ภาพ​ล่าสุด
# Note when the photo’s framing changed since your points were marked. Room: a full chat line, about 300 pt, wraps.
# Lightroom terms: crop, Transform, orientation.
# $n: the number of points (a count).
note-points-framing-changed = ไม่​ได้​ส่ง​จุด​ที่​คุณ​มาร์ก { $n } จุด: การ​จัด​กรอบ​ภาพถ่าย​เปลี่ยน​ไป​จาก​ภาพ​ที่​มาร์ก​ไว้ (ครอบตัด การ​แปลง​รูป​ทรง หรือ​การ​วาง​แนว) ให้​มาร์ก​ใหม่​บน​ภาพ​ล่าสุด

## The chat: how a turn ended without an answer (a full line of the chat, wraps)

# Turn end: the message needed more steps than one message may take. Room: a full chat line, about 300 pt, wraps.
ended-call-cap = หยุด​ที่​นี่: ข้อความ​เดียว​ทำ​ได้​จำกัด​จำนวน​ขั้นตอน ส่ง​ข้อความ​อีก​ครั้ง​เพื่อ​ทำ​ต่อ
# Turn end: you pressed Stop (shown without its final full stop). Room: a full chat line, about 300 pt, wraps.
ended-cancelled = หยุด​แล้ว
# Turn end: Parvel declined, with its reason. Room: a full chat line, about 300 pt, wraps.
# $explanation: Parvel’s explanation, in the language it answered in.
ended-refused = Parvel ช่วย​เรื่อง​นี้​ไม่​ได้: { $explanation }
# Turn end: Parvel declined without a reason. Room: a full chat line, about 300 pt, wraps.
ended-refused-plain = Parvel ช่วย​เรื่อง​นี้​ไม่​ได้
# Turn end: the answer was cut off. Room: a full chat line, about 300 pt, wraps.
ended-truncated = คำตอบ​ถูก​ตัด​ก่อน​จะ​จบ ลอง​อีก​ครั้ง หรือ​ขอ​ให้​น้อย​ลง​ใน​ครั้ง​เดียว
# Turn end: Parvel’s server failed. Room: a full chat line, about 300 pt, wraps.
ended-server-failed = หยุด: เกิด​ข้อผิดพลาด
# Turn end: something failed. Room: a full chat line, about 300 pt, wraps.
# $why: the reason, in English.
ended-failed = หยุด: { $why }
# Turn end: out of credits, no link known. Room: a full chat line, about 300 pt, wraps.
ended-out-of-credits = หยุด: เครดิต​ของ​คุณ​หมด​แล้ว
# Turn end: out of credits (account buying credits). Room: a full chat line, about 300 pt, wraps.
# $url: the address where credits are bought.
ended-out-of-credits-buy = หยุด: เครดิต​ของ​คุณ​หมด​แล้ว ซื้อ​เครดิต​ได้​ที่ { $url }
# Turn end: auto-reload reached this month’s limit. Room: a full chat line, about 300 pt, wraps.
# $url: the address where credits are bought.
ended-paused-limit-buy = หยุด: การ​เติม​อัตโนมัติ​ถึง​ขีดจำกัด​ของ​เดือน​นี้​แล้ว ซื้อ​เครดิต​ได้​ที่ { $url }
# Turn end: the card was declined. Room: a full chat line, about 300 pt, wraps.
# $url: the address where credits are bought.
ended-card-declined-buy = หยุด: บัตร​ของ​คุณ​ถูก​ปฏิเสธ จึง​ไม่​ได้​เพิ่ม​เครดิต ซื้อ​เครดิต​ได้​ที่ { $url }
# Turn end: credits are being added. Room: a full chat line, about 300 pt, wraps.
ended-reload-pending = หยุด: เครดิต​กำลัง​มา ลอง​อีก​ครั้ง​ใน​อีก​สัก​ครู่
# Turn end: out of credits (account on a plan, or not known). Room: a full chat line, about 300 pt, wraps.
# $url: the address of the plans.
ended-out-of-credits-plan = หยุด: เครดิต​ของ​คุณ​หมด​แล้ว เลือก​แพ็กเกจ​หรือ​อัปเกรด​ได้​ที่ { $url }

### Errors, the account, credits and billing.

## Errors: a red row in the chat (with Try again where it helps), or the line under the header when Lightroom cannot be reached. Whole sentences; the row wraps

# Error row: an exact render would make Lightroom ask to update the photo’s AI edits. Wraps; room about 300 pt a line.
# Lightroom terms: preview, AI (Update AI settings), Develop, tool strip.
error-ai-update-pending = Lightroom ไม่​มี​ภาพตัวอย่าง​ของ​ภาพถ่าย​นี้​ที่​ใช้​ได้ และ​การ​เรนเดอร์​ให้​ตรง​จะ​ทำ​ให้ Lightroom ขอ​ให้​อัปเดต​การ​แก้ไข AI ของ​ภาพ​ก่อน ให้​อัปเดต​ด้วย​ลูกศร​หมุน​ที่​ท้าย​แถบ​เครื่องมือ​ของ​การ​ปรับแต่ง หรือ​เลือก​ภาพถ่าย​อื่น​ใน Lightroom แล้ว​กลับ​มา​เลือก​ภาพ​นี้​อีก​ครั้ง แล้ว​ลอง​อีก​ครั้ง
# Error row: Parvel’s server cannot be reached. Room: about 300 pt a line, wraps.
error-unreachable = ติดต่อ Parvel ไม่​ได้​ใน​ขณะนี้ ตรวจสอบ​การ​เชื่อมต่อ​อินเทอร์เน็ต แล้ว​ลอง​อีก​ครั้ง
# Error row: Parvel’s server did not answer in time. Room: about 300 pt a line, wraps.
error-server-slow = Parvel ไม่​ตอบ​ใน​เวลา​ที่​กำหนด ตรวจสอบ​การ​เชื่อมต่อ​อินเทอร์เน็ต แล้ว​ลอง​อีก​ครั้ง
# Error row: the server is still finishing an earlier request. Room: about 300 pt a line, wraps.
error-call-in-progress = Parvel ยัง​ทำ​คำขอ​ล่าสุด​ของ​คุณ​ไม่​เสร็จ ลอง​อีก​ครั้ง​ใน​อีก​หนึ่ง​นาที
# Error row: the server refuses this version. Room: about 300 pt a line, wraps.
error-unsupported-client = Parvel เวอร์ชัน​นี้​ต้อง​อัปเดต
# Error row: out of credits (account on a plan, or not known). Room: about 300 pt a line, wraps.
error-out-of-credits = เครดิต​ของ​คุณ​หมด​แล้ว เลือก​แพ็กเกจ​หรือ​อัปเกรด​ได้​ที่ @WEB_DOMAIN@ แล้ว​ลอง​อีก​ครั้ง
# Error row: this computer is not signed in. Room: about 300 pt a line, wraps.
error-not-signed-in = คอมพิวเตอร์​เครื่อง​นี้​ยัง​ไม่​ได้​ลงชื่อ​เข้าใช้ ลงชื่อ​เข้าใช้ แล้ว​ลอง​อีก​ครั้ง
# Error row: the server is busy. Room: about 300 pt a line, wraps.
error-busy = Parvel ไม่​ว่าง​ใน​ขณะนี้ ลอง​อีก​ครั้ง​ใน​อีก​หนึ่ง​นาที
# Error row: the sign-in could not be checked. Room: about 300 pt a line, wraps.
error-sign-in-unchecked = Parvel ตรวจสอบ​การ​ลงชื่อ​เข้าใช้​ของ​คุณ​ไม่​ได้​ใน​ตอนนี้ ลอง​อีก​ครั้ง​ใน​อีก​หนึ่ง​นาที
# Error row: the server could not take the request. Room: about 300 pt a line, wraps.
error-cannot-take = Parvel รับ​คำขอ​นั้น​ไม่​ได้ เริ่ม​แชท​ใหม่ หรือ​ขอ​ให้​น้อย​ลง​ใน​ครั้ง​เดียว
# Error row: the server failed. Room: about 300 pt a line, wraps.
error-server-failed = เกิด​ข้อผิดพลาด​ที่​ฝั่ง Parvel ลอง​อีก​ครั้ง​ใน​อีก​สัก​ครู่
# Error row: Parvel itself failed. Room: about 300 pt a line, wraps.
error-crashed = เกิด​ข้อผิดพลาด​ใน Parvel ลอง​อีก​ครั้ง หรือ​เริ่ม​แชท​ใหม่
# Error row: the disk is full (no drive known). Room: about 300 pt a line, wraps.
error-disk-full = ดิสก์​ของ​คุณ​เต็ม เพิ่ม​พื้นที่​ว่าง แล้ว​ลอง​อีก​ครั้ง
# Error row: a disk is nearly full. Room: about 300 pt a line, wraps.
# $drive: the disk’s name.
# $free: the free space (“disk-size-megabytes” or “disk-size-gigabytes”).
error-low-disk = ดิสก์ “{ $drive }” ของ​คุณ​ใกล้​เต็ม (ว่าง { $free }) Lightroom สร้าง​ภาพตัวอย่าง​ของ​ภาพถ่าย​ไม่​ได้​จน​กว่า​จะ​มี​พื้นที่​มาก​ขึ้น: เพิ่ม​พื้นที่​ว่าง แล้ว​ลอง​อีก​ครั้ง
# Error row: this window is older than the plug-in. Room: about 300 pt a line, wraps.
error-window-behind = Parvel เวอร์ชัน​นี้​เก่า​กว่า​ปลั๊กอิน​ใน Lightroom และ​ต้อง​อัปเดต
# Error row and the photo search page: the plug-in was updated and Lightroom must restart. Room: about 300 pt a line, wraps.
error-restart-lightroom = รีสตาร์ต Lightroom เพื่อ​อัปเดต Parvel ให้​เสร็จ
# Line under the header: Lightroom is not running or the plug-in is off. Room: about 300 pt a line, wraps.
# Lightroom term: Plug-in Manager (enabled).
error-no-bridge = Lightroom Classic ไม่​ได้​ทำงาน​อยู่ หรือ​ไม่​ได้​เปิด​ใช้​ปลั๊กอิน Parvel
# Line under the header: the plug-in does not answer. Room: about 300 pt a line, wraps.
# Lightroom term: File › Plug-in Manager (Reload Plug-in).
error-not-answering = ปลั๊กอิน Parvel ใน Lightroom ไม่​ตอบ​สนอง ถ้า Lightroom ไม่​ว่าง ให้​รอ​สัก​ครู่ มิฉะนั้น​ให้​โหลด​ปลั๊กอิน​ใหม่ (ไฟล์ > ตัว​จัด​การ​ปลั๊กอิน)
# Error row: no photo is selected in Lightroom. Room: about 300 pt a line, wraps.
error-no-target-photo = ไม่​มี​ภาพถ่าย​ที่​เลือก​ใน Lightroom เลือก​ภาพ​หนึ่ง​ภาพ แล้ว​ลอง​อีก​ครั้ง
# Error row: the photo could not be read. Room: about 300 pt a line, wraps.
# Lightroom term: Develop module.
error-could-not-read = อ่าน​ภาพถ่าย​ไม่​ได้ ตรวจ​ให้​แน่ใจ​ว่า Lightroom Classic ทำงาน​อยู่ มี​ภาพถ่าย​ที่​เลือก และ​คุณ​อยู่​ใน​โมดูล​การ​ปรับแต่ง
# Error row and note: the photo’s original file is missing. Room: about 300 pt a line, wraps.
# Lightroom terms: Smart Preview, Library › Previews › Build Smart Previews.
error-original-missing = Lightroom หา​ไฟล์​ต้นฉบับ​ของ​ภาพถ่าย​นี้​ไม่​พบ Parvel จึง​มอง​เห็น​หรือ​แก้ไข​ไม่​ได้ หาก​ไฟล์​อยู่​ใน​ไดรฟ์​ที่​ไม่​ได้​เชื่อมต่อ ให้​เชื่อมต่อ​ไดรฟ์ หรือ​สร้าง​ภาพตัวอย่าง​อัจฉริยะ (ไลบรารี › ภาพตัวอย่าง › สร้าง​ภาพตัวอย่าง​อัจฉริยะ) เพื่อ​แก้ไข​โดย​ไม่​ต้อง​ใช้​ไฟล์​ต้นฉบับ
# Error row: Lightroom refused a request. Room: about 300 pt a line, wraps.
# $detail: Lightroom’s or the plug-in’s words, in English.
error-lightroom = Lightroom ทำ​ตาม​คำขอ​ไม่​ได้: { $detail }
# Error row: any other failure. Room: about 300 pt a line, wraps.
# $detail: what failed, in English.
error-other = เกิด​ข้อผิดพลาด: { $detail }
# Error row: Lightroom’s image of the photo is out of date. Room: about 300 pt a line, wraps.
error-stale-image = ภาพ​ของ​ภาพถ่าย​นี้​ใน Lightroom ไม่​เป็น​ปัจจุบัน และ Parvel เรนเดอร์​ให้​ตรง​ไม่​ได้ เลือก​ภาพถ่าย​อื่น​ใน Lightroom แล้ว​กลับ​มา​เลือก​ภาพ​นี้​อีก​ครั้ง แล้ว​ลอง​อีก​ครั้ง
# Error row: Lightroom’s image is out of date and an exact render would ask to update AI edits. Room: about 300 pt a line, wraps.
# Lightroom terms: AI (Update AI settings), Develop, tool strip.
error-stale-image-ai = ภาพ​ของ​ภาพถ่าย​นี้​ใน Lightroom ไม่​เป็น​ปัจจุบัน และ​การ​เรนเดอร์​ให้​ตรง​จะ​ทำ​ให้ Lightroom ขอ​ให้​อัปเดต​การ​แก้ไข AI ของ​ภาพ​ก่อน เลือก​ภาพถ่าย​อื่น​ใน Lightroom แล้ว​กลับ​มา​เลือก​ภาพ​นี้​อีก​ครั้ง แล้ว​ลอง​อีก​ครั้ง การ​อัปเดต​การ​แก้ไข AI (ลูกศร​หมุน​ที่​ท้าย​แถบ​เครื่องมือ​ของ​การ​ปรับแต่ง) ก็​ทำ​ให้ Parvel เรนเดอร์​ให้​ตรง​ได้​เช่น​กัน
# Error row: Lightroom has another catalog open. Room: about 300 pt a line, wraps.
# Lightroom term: catalog.
error-other-photo = Lightroom เปิด​แคตตาล็อก​อื่น​อยู่ ภาพถ่าย​ของ​แชท​นี้​จึง​ไม่​อยู่​ที่​นั่น เลือก​ภาพถ่าย​เพื่อ​ทำ​ต่อ
# Updating screen and error rows while the window updates itself. Room: about 300 pt a line, wraps.
error-updating-itself = Parvel กำลัง​อัปเดต​ตัวเอง และ​จะ​เปิด​ขึ้น​ใหม่​ใน​อีก​สัก​ครู่
# Error row: this version must be updated; the Download button follows. Room: about 300 pt a line, wraps.
error-needs-update = Parvel เวอร์ชัน​นี้​ต้อง​อัปเดต ดาวน์โหลด​จะ​เปิด @WEB_DOMAIN@ ซึ่ง​คุณ​รับ​เวอร์ชัน​ล่าสุด​ได้
# Why this computer is signed out, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: the server signed it out. Room: about 300 pt a line, wraps.
error-signed-out-by-server = เซิร์ฟเวอร์​ของ Parvel นำ​คอมพิวเตอร์​เครื่อง​นี้​ออก​จาก​ระบบ
# Error row: no image to mark points on. Room: about 300 pt a line, wraps.
# $error: why, a whole sentence (one of the error texts above).
error-snapshot-failed = ไม่​ได้​รับ​ภาพ​ของ​ภาพถ่าย​เพื่อ​มาร์ก​จุด { $error }
# Error row: the strength could not be changed. Room: about 300 pt a line, wraps.
# $error: why, a whole sentence (one of the error texts above).
error-strength-failed = เปลี่ยน​ความแรง​ไม่​ได้: { $error }
# Error row: an undo failed. Room: about 300 pt a line, wraps.
# $error: why, a whole sentence (one of the error texts above).
error-undo-failed = เลิกทำ​ไม่​ได้: { $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)

# Status line while the server has been silent for 10 seconds or more. Room: about 240 pt.
# $seconds: the whole seconds waited (a number).
state-waiting = กำลัง​รอ Parvel… { $seconds } วินาที
# Status line while a chat opens. Room: about 240 pt.
state-opening = กำลัง​เปิด​ภาพถ่าย…
# Status line during an undo or revert. Room: about 240 pt.
state-restoring = กำลัง​คืนค่า​ภาพถ่าย…
# Status line while an image for the point picker is made. Room: about 240 pt.
state-rendering = กำลัง​รับ​ภาพถ่าย​จาก Lightroom…
# Status line after Stop. Room: about 240 pt.
state-stopping = กำลัง​หยุด…
# Status line as a message is sent. Room: about 240 pt.
state-starting = กำลัง​เริ่ม…
# Status line while Parvel thinks. Room: about 240 pt.
state-thinking = กำลัง​คิด…
# Status line while Parvel writes its answer. Room: about 240 pt.
state-writing = กำลัง​เขียน…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own

# Tag of a development build. Room: about 120 pt.
# $host: the server’s host (and port), for example “localhost:8787”.
state-server-tag-dev-host = Dev · { $host }
# Short tag of a development build. Room: about 30 pt.
state-server-tag-dev = Dev
# Tooltip of the tag in a development build. Room: about 300 pt, wraps.
# $folder: the settings folder’s name (“Parvel Dev”).
# $server: the server’s address.
state-server-tag-dev-tip = บิลด์​สำหรับ​นักพัฒนา: การตั้งค่า​อยู่​ใน “{ $folder }” เซิร์ฟเวอร์ { $server }
# Tooltip of the tag on another server than the build’s own. Room: about 300 pt, wraps.
# $server: the server’s address.
# $default: the build’s own server address.
state-server-tag-other-tip = เซิร์ฟเวอร์ { $server } ไม่​ใช่​ของ​บิลด์​นี้ ({ $default })

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)

# Footer on a server without accounts: what this window’s answers cost. Room: about 160 pt.
# $dollars: the cost, already formatted as dollars (“$0.042”).
credits-footer-dollars = { $dollars } ใน​หน้าต่าง​นี้
# Footer: credits spent in this window (credits not known). Room: about 180 pt.
# $spent: the credits spent, formatted.
credits-footer-spent = { $spent } เครดิต​ใน​หน้าต่าง​นี้
# Shorter form of the line above. Room: about 120 pt.
# $spent: the credits spent, formatted.
credits-footer-used = ใช้ { $spent } เครดิต
# Footer: credits spent in this window and credits left. Room: about 260 pt.
# $spent: the credits spent, formatted.
# $left: the credits left, formatted.
credits-footer-spent-left = { $spent } เครดิต​ใน​หน้าต่าง​นี้ · เหลือ { $left }
# Footer: credits left. Room: about 130 pt.
# $left: the credits left, formatted.
credits-footer-left = เหลือ { $left } เครดิต
# Footer: credits left, shortest. Room: about 80 pt.
# $left: the credits left, formatted.
credits-footer-balance = { $left } เครดิต

## The footer credits’ tooltip

# Tooltip of the footer’s credits for accounts that buy credits. Room: about 300 pt, wraps.
# $auto_reload: the state of auto-reload (“billing-auto-reload-on” and the like).
credits-tip-auto-reload = เติม​อัตโนมัติ: { $auto_reload }
# Tooltip of the footer’s credits on a plan with a known period end. Room: about 300 pt, wraps.
# $plan: the plan’s name (“Pro”, “Basic”).
# $day: the last day of the period, formatted.
credits-tip-plan-until = แพ็กเกจ { $plan } เครดิต​ของ​เดือน​นี้​ใช้​ได้​ถึง { $day }
# Tooltip of the footer’s credits on a plan. Room: about 300 pt.
# $plan: the plan’s name (“Pro”, “Basic”).
credits-tip-plan = แพ็กเกจ { $plan }
# Tooltip of the footer’s credits without a plan, with a known period end. Room: about 300 pt, wraps.
# $site: the web site’s host.
# $day: the last day of the period, formatted.
credits-tip-no-plan-until = ยัง​ไม่​มี​แพ็กเกจ: เลือก​ได้​ที่ { $site } เครดิต​ของ​เดือน​นี้​ใช้​ได้​ถึง { $day }
# Tooltip of the footer’s credits without a plan. Room: about 300 pt.
# $site: the web site’s host.
credits-tip-no-plan = ยัง​ไม่​มี​แพ็กเกจ: เลือก​ได้​ที่ { $site }

## Settings › Account: the account’s facts, label and value (labels about 14 characters)

# Settings › Account: label of the row that says when this computer signed in. Room: about 90 pt.
account-row-signed-in = ลงชื่อ​เข้าใช้
# Settings › Account: label of the e-mail row. Room: about 90 pt.
account-row-email = อีเมล
# Settings › Account: label of this computer’s name. Room: about 90 pt.
account-row-device = อุปกรณ์
# Settings › Account: label of the plan row. Room: about 90 pt.
account-row-plan = แพ็กเกจ
# Settings › Account: label of the credits row. Room: about 90 pt.
account-row-credits = เครดิต
# Settings › Account: label of the auto-reload row. Room: about 90 pt.
account-row-auto-reload = เติม​อัตโนมัติ
# Settings › Account: label of the row with the period’s last day. Room: about 90 pt.
account-row-month-ends = สิ้น​เดือน
# Settings › Account: label of the version row. Room: about 90 pt.
account-row-version = เวอร์ชัน
# Settings › Account: value of “Signed in” for a computer signed in without an account. Room: about 200 pt.
account-shared-token = ด้วย​โทเค็น​ที่​ใช้​ร่วม​กัน (ไม่​มี​บัญชี)
# Settings › Account: value of “Plan” without a plan. Room: about 160 pt.
account-plan-none = ยัง​ไม่​มี
# Settings › Account: value of “Credits”. Room: about 160 pt.
# $credits: the credits left, formatted.
account-credits-left = เหลือ { $credits }

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)

# Signed in less than a minute ago. Room: about 100 pt.
account-signed-in-just-now = เมื่อ​สัก​ครู่
# Signed in minutes ago. Room: about 120 pt.
# $n: the whole minutes (a count).
account-signed-in-minutes = { $n } นาที​ที่​แล้ว
# Signed in hours ago. Room: about 120 pt.
# $n: the whole hours (a count).
account-signed-in-hours = { $n } ชั่วโมง​ที่​แล้ว
# Signed in days ago. Room: about 120 pt.
# $n: the whole days (a count).
account-signed-in-days = { $n } วัน​ที่​แล้ว
# Signed in eight weeks ago or more. Room: about 120 pt.
# $day: the day of the sign-in, formatted.
account-signed-in-on = วัน​ที่ { $day }

## Notes about signing in and out, above the message box until dismissed

# Note after a sign-in. Wraps; room about 260 pt a line.
account-signed-in = ลงชื่อ​เข้าใช้​แล้ว
# Note after a sign-in with a known e-mail address. Room: about 260 pt a line, wraps.
# $email: the account’s e-mail address.
account-signed-in-as = ลงชื่อ​เข้าใช้​เป็น { $email } แล้ว
# Note after a sign-in with a problem. Room: about 260 pt a line, wraps.
# $warning: the problem, a whole sentence (“account-not-saved” or “account-nowhere-to-save”).
account-signed-in-warning = ลงชื่อ​เข้าใช้​แล้ว { $warning }
# Note after a sign-in with a known e-mail address and a problem. Room: about 260 pt a line, wraps.
# $email: the account’s e-mail address.
# $warning: the problem, a whole sentence (“account-not-saved” or “account-nowhere-to-save”).
account-signed-in-as-warning = ลงชื่อ​เข้าใช้​เป็น { $email } แล้ว { $warning }
# Inside the sign-in notes: the sign-in could not be saved. Room: about 260 pt a line, wraps.
# $error: why, in English.
account-not-saved = บันทึก​การ​ลงชื่อ​เข้าใช้​ไม่​ได้ ({ $error }) การ​ลงชื่อ​เข้าใช้​จะ​อยู่​จน​กว่า Parvel จะ​ปิด
# Inside the sign-in notes: there is no folder to save the sign-in in. Room: about 260 pt a line, wraps.
account-nowhere-to-save = บันทึก​การ​ลงชื่อ​เข้าใช้​ไม่​ได้ (Parvel ไม่​มี​โฟลเดอร์​การตั้งค่า​ที่​นี่) การ​ลงชื่อ​เข้าใช้​จะ​อยู่​จน​กว่า Parvel จะ​ปิด
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: Parvel’s server does not accept the web site’s sign-in. Room: about 260 pt a line, wraps.
# $server: the address of Parvel’s server.
# $web: the address of the web site.
account-server-refuses = เซิร์ฟเวอร์​ของ Parvel ({ $server }) ไม่​ยอม​รับ​การ​ลงชื่อ​เข้าใช้​จาก { $web }
# A problem after signing out, inside “account-signed-out-problems”: the sign-in could not be removed from this computer. Room: about 260 pt a line, wraps.
# $error: the file and why, in English.
account-not-removed = ลบ​การ​ลงชื่อ​เข้าใช้​ออก​จาก { $error } ไม่​ได้
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: the web site could not be reached. Room: about 260 pt a line, wraps.
# $why: why, in English.
account-sign-in-unreachable = ติดต่อ @WEB_DOMAIN@ ไม่​ได้ ({ $why })
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: the code expired. Room: about 260 pt a line, wraps.
account-sign-in-expired = รหัส​ลงชื่อ​เข้าใช้​หมด​อายุ​ก่อน​ได้​รับ​การ​อนุมัติ ลงชื่อ​เข้าใช้​อีก​ครั้ง​เพื่อ​รับ​รหัส​ใหม่
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: the sign-in was turned down on the web site. Room: about 260 pt a line, wraps.
account-sign-in-denied = การ​ลงชื่อ​เข้าใช้​ไม่​ได้​รับ​การ​อนุมัติ
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: the code was not accepted. Room: about 260 pt a line, wraps.
account-sign-in-invalid = รหัส​ลงชื่อ​เข้าใช้​ไม่​ได้​รับ​การ​ยอม​รับ ลงชื่อ​เข้าใช้​อีก​ครั้ง​เพื่อ​รับ​รหัส​ใหม่
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: too many codes, with the wait. Room: about 260 pt a line, wraps.
# $minutes: the minutes to wait (a count).
account-sign-in-too-many = มี​การ​ขอ​รหัส​ลงชื่อ​เข้าใช้​จาก​ที่​อยู่​นี้​มาก​เกิน​ไป ลอง​อีก​ครั้ง​ใน { $minutes } นาที
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: too many codes, no wait known. Room: about 260 pt a line, wraps.
account-sign-in-too-many-later = มี​การ​ขอ​รหัส​ลงชื่อ​เข้าใช้​จาก​ที่​อยู่​นี้​มาก​เกิน​ไป ลอง​อีก​ครั้ง​ภายหลัง
# Why a sign-in failed, shown in the signed-out banner before “Sign in opens …” and under Settings › Account’s title: any other failure. Room: about 260 pt a line, wraps.
# $why: why, in English.
account-sign-in-failed = การ​ลงชื่อ​เข้าใช้​ล้มเหลว: { $why }
# Why a sign-in ended, shown like the failures above: Cancel was pressed. Room: about 260 pt a line, wraps.
account-sign-in-cancelled = ยกเลิก​การ​ลงชื่อ​เข้าใช้​แล้ว
# Inside “account-not-revoked”: the web site could not be reached. Room: about 200 pt.
account-site-unreachable = ติดต่อ​เว็บ​ไซต์​ไม่​ได้
# A problem after signing out, inside “account-signed-out-problems”: the sign-in still works on the web site. Room: about 260 pt a line, wraps.
# $why: why (“account-site-unreachable”, or a reason in English).
# $page: the address of the account’s devices page.
account-not-revoked = การ​ลงชื่อ​เข้าใช้​ยัง​ไม่​ถูก​เพิกถอน​บน @WEB_DOMAIN@ ({ $why }): ยัง​ใช้​ได้​จน​กว่า​คุณ​จะ​นำ​คอมพิวเตอร์​เครื่อง​นี้​ออก​จาก​ระบบ​ที่ { $page }
# Note after signing out with problems. Room: about 260 pt a line, wraps.
# $problems: the problems, whole sentences joined by spaces.
account-signed-out-problems = ออก​จาก​ระบบ​ที่​นี่​แล้ว { $problems }

## Money and credit packs (credits bought in packs, with auto-reload)

# An amount below one dollar, in cents. Room: about 40 pt.
# $cents: the amount in cents (a number, 1 to 99).
# $dollars: the same amount as dollars with two decimals, formatted (“$0.26”), for languages that do not write cents; English does not use it.
billing-money-cents = { $cents }¢
# Auto-reload’s state when on. Room: about 300 pt, wraps.
# $reload: the amount of one reload, as money.
# $threshold: the credits below which it reloads (a number).
# $reloaded: what was reloaded this month, as money.
# $limit: the monthly limit, as money.
billing-auto-reload-on = เปิด: { $reload } เมื่อ​ต่ำ​กว่า { $threshold } เครดิต เดือน​นี้ { $reloaded } จาก { $limit }
# Auto-reload’s state at the monthly limit. Room: about 240 pt.
# $limit: the monthly limit, as money.
billing-auto-reload-paused = หยุด​ชั่วคราว​ที่​ขีดจำกัด { $limit } ของ​เดือน​นี้
# Auto-reload’s state after a declined card. Room: about 160 pt.
billing-auto-reload-declined = บัตร​ถูก​ปฏิเสธ
# Auto-reload’s state when off. Room: about 160 pt.
billing-auto-reload-off = ปิด

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words

# Out of credits, first sentence. Room: about 300 pt a line, wraps.
billing-out-of-credits = เครดิต​ของ​คุณ​หมด​แล้ว
# Out of credits: auto-reload reached its monthly limit. Room: about 300 pt a line, wraps.
# $limit: the monthly limit, as money.
billing-limit-reached-amount = การ​เติม​อัตโนมัติ​ถึง​ขีดจำกัด { $limit } ของ​เดือน​นี้​แล้ว
# Out of credits: auto-reload reached its monthly limit (amount not known). Room: about 300 pt a line, wraps.
billing-limit-reached = การ​เติม​อัตโนมัติ​ถึง​ขีดจำกัด​ของ​เดือน​นี้​แล้ว
# Out of credits: the card was declined. Room: about 300 pt a line, wraps.
billing-card-declined = บัตร​ของ​คุณ​ถูก​ปฏิเสธ จึง​ไม่​ได้​เพิ่ม​เครดิต
# Out of credits: credits are being added. Room: about 300 pt a line, wraps.
billing-reload-pending = เครดิต​กำลัง​มา ลอง​อีก​ครั้ง​ใน​อีก​สัก​ครู่
# Out of credits in the chat, for accounts that buy credits. Room: about 300 pt a line, wraps.
# $sentence: the first sentence (one of the four above).
# $site: the web site’s host.
billing-buy-then-try = { $sentence } ซื้อ​เครดิต​จะ​เปิด { $site } แล้ว​ลอง​อีก​ครั้ง
# Out of credits in Settings › Account, for accounts that buy credits. Room: about 300 pt a line, wraps.
# $sentence: the first sentence (one of the four above).
# $site: the web site’s host.
billing-buy = { $sentence } ซื้อ​เครดิต​จะ​เปิด { $site }
# Out of credits in the chat, for accounts on plans. Room: about 300 pt a line, wraps.
# $plan: none (no plan yet), plan (on a plan) or unknown (keep these keys).
# $site: the web site’s host.
billing-plans-chat =
    { $plan ->
        [none] เครดิต​ของ​คุณ​หมด​แล้ว รับ​เครดิต​จะ​เปิด { $site } ซึ่ง​คุณ​เลือก​แพ็กเกจ​ได้ แล้ว​ลอง​อีก​ครั้ง
        [plan] คุณ​ใช้​เครดิต​ของ​เดือน​นี้​หมด​แล้ว รับ​เครดิต​จะ​เปิด { $site } ซึ่ง​คุณ​อัปเกรด​เพื่อ​รับ​เพิ่ม​ได้​ทันที แล้ว​ลอง​อีก​ครั้ง
       *[unknown] เครดิต​ของ​คุณ​หมด​แล้ว รับ​เครดิต​จะ​เปิด { $site } ซึ่ง​คุณ​เลือก​แพ็กเกจ​หรือ​อัปเกรด​ได้ แล้ว​ลอง​อีก​ครั้ง
    }
# Out of credits in Settings › Account, for accounts on plans. Room: about 300 pt a line, wraps.
# $plan: none (no plan yet), plan (on a plan) or unknown (keep these keys).
# $site: the web site’s host.
billing-plans-note =
    { $plan ->
        [none] เครดิต​ของ​คุณ​หมด​แล้ว รับ​เครดิต​จะ​เปิด { $site } ซึ่ง​คุณ​เลือก​แพ็กเกจ​ได้
        [plan] คุณ​ใช้​เครดิต​ของ​เดือน​นี้​หมด​แล้ว รับ​เครดิต​จะ​เปิด { $site } ซึ่ง​คุณ​อัปเกรด​เพื่อ​รับ​เพิ่ม​ได้​ทันที
       *[unknown] เครดิต​ของ​คุณ​หมด​แล้ว รับ​เครดิต​จะ​เปิด { $site } ซึ่ง​คุณ​เลือก​แพ็กเกจ​หรือ​อัปเกรด​ได้
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)

# Photo search page: label of the price row. Room: about 90 pt.
billing-row-price = ราคา
# Photo search page: label of the catalog row. Room: about 90 pt.
billing-row-catalog = แคตตาล็อก​นี้
# Photo search page: label of the credits row. Room: about 90 pt.
billing-row-credits = เครดิต​ของ​คุณ
# Photo search page: value of “Price”. Wraps; room about 200 pt a line.
# $credits: the credits for that many photos (a number).
# $photos: the number of photos (1,000, a number).
# $price: the same as money.
billing-per-thousand = ประมาณ { $credits } เครดิต​ต่อ { $photos } ภาพ (ประมาณ { $price })
# Photo search page: value of “This catalog” while Lightroom is closed. Room: about 200 pt a line, wraps.
billing-catalog-not-counted = ไม่​ได้​นับ: Lightroom Classic ไม่​ได้​เปิด​อยู่
# Photo search page: value of “This catalog” while counting. Room: about 200 pt a line, wraps.
billing-catalog-counting = กำลัง​นับ​ภาพถ่าย…
# Photo search page: value of “This catalog” for an empty catalog. Room: about 200 pt a line, wraps.
billing-catalog-none = ยัง​ไม่​มี​ภาพถ่าย
# Photo search page: value of “This catalog” when the free index covers it. Room: about 200 pt a line, wraps.
# $photos: the number of photos (a count).
billing-catalog-all-free = { $photos } ภาพ ทั้งหมด​อยู่​ใน​ดัชนี​ฟรี
# Photo search page: value of “This catalog”, the count alone. Room: about 200 pt a line, wraps.
# $photos: the number of photos (a count).
billing-catalog-photos = { $photos } ภาพ
# Photo search page: value of “This catalog” when part of it is beyond the free index. Room: about 200 pt a line, wraps.
# $photos: the number of photos (a count).
# $paid: the photos beyond the free index (a number).
# $credits: the credits their indexing costs (a number).
# $price: the same as money.
billing-catalog-beyond = { $photos } ภาพ เกิน​ดัชนี​ฟรี { $paid } ภาพ: ประมาณ { $credits } เครดิต (ประมาณ { $price })
# Photo search page: value of “This catalog” without a free index. Room: about 200 pt a line, wraps.
# $photos: the number of photos (a count).
# $credits: the credits its indexing costs (a number).
# $price: the same as money.
billing-catalog-cost = { $photos } ภาพ: ประมาณ { $credits } เครดิต (ประมาณ { $price })
# Photo search page: value of “Your credits” when they are enough. Room: about 200 pt a line, wraps.
# $have: your credits (a number).
billing-credits-enough = { $have } เครดิต เพียงพอ​สำหรับ​แคตตาล็อก​นี้
# Photo search page: value of “Your credits” when auto-reload covers the rest. Room: about 200 pt a line, wraps.
# $have: your credits (a number).
# $reloads: the reloads needed (a count).
# $reload: the amount of one reload, as money.
billing-credits-reloads = { $have } เครดิต เมื่อ​ใช้​การ​เติม​อัตโนมัติ ต้อง​เติม​ประมาณ { $reloads } ครั้ง ครั้ง​ละ { $reload }
# Photo search page: value of “Your credits” when auto-reload’s monthly limit stops indexing. Room: about 200 pt a line, wraps.
# $have: your credits (a number).
# $needed: the reloads needed (a count).
# $limit: the monthly limit, as money.
# $photos: about where indexing pauses (a number).
billing-credits-pauses-limit = { $have } เครดิต แคตตาล็อก​นี้​ต้อง​เติม​ประมาณ { $needed } ครั้ง ขีดจำกัด​คือ { $limit } ต่อ​เดือน การ​ทำ​ดัชนี​จึง​จะ​หยุด​ชั่วคราว​ที่​ประมาณ { $photos } ภาพ จน​กว่า​คุณ​จะ​เปิด​การ​เติม​อัตโนมัติ​ต่อ
# Photo search page: value of “Your credits” when the reloads left this month stop indexing. Room: about 200 pt a line, wraps.
# $have: your credits (a number).
# $needed: the reloads needed (a count).
# $left: the reloads left this month (a number).
# $photos: about where indexing pauses (a number).
billing-credits-pauses-left = { $have } เครดิต แคตตาล็อก​นี้​ต้อง​เติม​ประมาณ { $needed } ครั้ง เดือน​นี้​เหลือ​อีก { $left } การ​ทำ​ดัชนี​จึง​จะ​หยุด​ชั่วคราว​ที่​ประมาณ { $photos } ภาพ จน​กว่า​คุณ​จะ​เปิด​การ​เติม​อัตโนมัติ​ต่อ
# Photo search page: value of “Your credits” when none are left above the reserve. Room: about 200 pt a line, wraps.
# $have: your credits (a number).
# $keep: the credits indexing keeps for editing (a number).
billing-credits-keeps = { $have } เครดิต การ​ทำ​ดัชนี​เก็บ { $keep } เครดิต​ไว้​สำหรับ​การ​แก้ไข จึง​จะ​ทำ​ต่อ​เมื่อ​คุณ​ซื้อ​เพิ่ม
# Photo search page: value of “Your credits” when they cover part of the catalog. Room: about 200 pt a line, wraps.
# $have: your credits (a number).
# $photos: about how many photos they cover (a number).
# $keep: the credits indexing keeps for editing (a number).
billing-credits-covers = { $have } เครดิต เพียงพอ​สำหรับ​ประมาณ { $photos } ภาพ จาก​นั้น​การ​ทำ​ดัชนี​จะ​หยุด​ชั่วคราว โดย​เก็บ { $keep } เครดิต​ไว้​สำหรับ​การ​แก้ไข จน​กว่า​คุณ​จะ​ซื้อ​เพิ่ม
# Photo search page: button that turns photo search on. Room: full width, about 280 pt.
billing-start-indexing = เริ่ม​ทำ​ดัชนี
# Photo search page: the same button when indexing costs credits. Room: about 280 pt.
# $price: the cost, as money.
billing-start-indexing-price = เริ่ม​ทำ​ดัชนี ประมาณ { $price }

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)

# Value of “Time left” under a minute. Room: about 160 pt.
search-time-under-minute = ไม่​ถึง​หนึ่ง​นาที
# Value of “Time left” in minutes. Room: about 160 pt.
# $n: the minutes (a count).
search-time-minutes = ประมาณ { $n } นาที
# Value of “Time left” in hours. Room: about 160 pt.
# $n: the hours (a count).
search-time-hours = ประมาณ { $n } ชั่วโมง
# Value of “Time left” in days. Room: about 160 pt.
# $n: the days (a count).
search-time-days = ประมาณ { $n } วัน

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)

# State sentence: photo search is off. Room: two or three lines of about 260 pt.
search-sentence-off = การ​ค้นหา​ภาพถ่าย​ปิด​อยู่
# State sentence: this computer is not signed in. Room: two or three lines of about 260 pt.
search-sentence-not-signed-in = การ​ทำ​ดัชนี​จะ​รอ​จน​กว่า​คอมพิวเตอร์​เครื่อง​นี้​จะ​ลงชื่อ​เข้าใช้
# State sentence: no catalog is open yet. Room: two or three lines of about 260 pt.
search-sentence-no-catalog = กำลัง​รอ Lightroom Classic
# State sentence: the index is being updated after an update of Parvel. Room: two or three lines of about 260 pt.
search-sentence-updating = กำลัง​อัปเดต​ดัชนี​หลัง​การ​อัปเดต Parvel ใช้​เวลา​ประมาณ​หนึ่ง​นาที เพียง​ครั้ง​เดียว
# State sentence: indexing stopped on an error and restarts. Room: two or three lines of about 260 pt.
search-sentence-crashed = การ​ทำ​ดัชนี​หยุด​เพราะ​ข้อผิดพลาด​ภาย​ใน จะ​เริ่ม​ใหม่​ใน​อีก​หนึ่ง​นาที
# State sentence: indexing stopped on an error until Parvel opens again. Room: two or three lines of about 260 pt.
search-sentence-crashed-stopped = การ​ทำ​ดัชนี​หยุด​เพราะ​ข้อผิดพลาด​ภาย​ใน จะ​เริ่ม​ใหม่​เมื่อ​เปิด Parvel ครั้ง​ถัดไป
# State sentence: reading the catalog. Room: two or three lines of about 260 pt.
# Lightroom term: catalog.
search-sentence-scanning = กำลัง​อ่าน​แคตตาล็อก​ของ​คุณ การ​ทำ​ดัชนี​จะ​เริ่ม​หลัง​จาก​นั้น
# State sentence: indexing. Room: two or three lines of about 260 pt.
search-sentence-indexing = กำลัง​ทำ​ดัชนี​ใน​เบื้องหลัง
# State sentence: up to date. Room: two or three lines of about 260 pt.
search-sentence-up-to-date = เป็น​ปัจจุบัน​แล้ว
# State sentence: photo search needs a plan. Room: two or three lines of about 260 pt.
search-sentence-needs-plan = หยุด​ชั่วคราว: การ​ค้นหา​ภาพถ่าย​มา​พร้อม​แพ็กเกจ
# State sentence: photo search needs a first purchase of credits. Room: two or three lines of about 260 pt.
search-sentence-needs-purchase = หยุด​ชั่วคราว: การ​ค้นหา​ภาพถ่าย​จะ​เปิด​เมื่อ​คุณ​ซื้อ​เครดิต​แล้ว
# State sentence: paused on battery power. Room: two or three lines of about 260 pt.
search-sentence-paused-battery = หยุด​ชั่วคราว​ขณะ​ใช้​ไฟ​แบตเตอรี่
# State sentence: paused while Parvel answers. Room: two or three lines of about 260 pt.
search-sentence-paused-agent-turn = หยุด​ชั่วคราว​ขณะ Parvel ทำงาน
# State sentence: paused while points are marked. Room: two or three lines of about 260 pt.
search-sentence-paused-point-picker = หยุด​ชั่วคราว​ขณะ​คุณ​มาร์ก​จุด
# State sentence: paused while Lightroom is busy. Room: two or three lines of about 260 pt.
search-sentence-paused-lightroom-busy = หยุด​ชั่วคราว​ขณะ Lightroom ทำงาน​ของ​ตัวเอง​อยู่ จะ​ตรวจดู​อีก​ครั้ง​ทุก​สอง​สาม​นาที
# State sentence: paused while Lightroom is closed. Room: two or three lines of about 260 pt.
search-sentence-paused-lightroom-closed = หยุด​ชั่วคราว​จน​กว่า Lightroom Classic จะ​เปิด
# State sentence: paused with the Pause button. Room: two or three lines of about 260 pt.
search-sentence-paused-by-you = คุณ​หยุด​ไว้​ชั่วคราว
# State sentence: paused while the server is busy. Room: two or three lines of about 260 pt.
search-sentence-paused-server = หยุด​สัก​ครู่: Parvel ไม่​ว่าง
# State sentence: paused while the disk is nearly full. Room: two or three lines of about 260 pt.
search-sentence-paused-low-disk = หยุด​ชั่วคราว​ขณะ​ดิสก์​ใกล้​เต็ม
# State sentence: paused while Lightroom uses a lot of memory. Room: two or three lines of about 260 pt.
search-sentence-paused-lightroom-memory = หยุด​ชั่วคราว​ขณะ Lightroom ใช้​หน่วยความจำ​มาก (การ​รีสตาร์ต Lightroom จะ​คืน​หน่วยความจำ)
# State sentence: paused while the window is closed. Room: two or three lines of about 260 pt.
search-sentence-paused-window-closed = หยุด​ชั่วคราว​ขณะ​หน้าต่าง​นี้​ปิด​อยู่
# State sentence: the free index is used up. Room: two or three lines of about 260 pt.
search-sentence-free-index-used = ใช้​ดัชนี​ฟรี​ของ​คุณ​หมด​แล้ว
# State sentence: the free index belongs to another catalog. Room: two or three lines of about 260 pt.
search-sentence-free-index-other-catalog = ดัชนี​ฟรี​ของ​คุณ​ใช้​กับ​แคตตาล็อก​อื่น​อยู่
# State sentence: out of credits. Room: two or three lines of about 260 pt.
search-sentence-no-credits = หยุด​ชั่วคราว: เครดิต​ของ​คุณ​หมด​แล้ว
# State sentence: the disk is full. Room: two or three lines of about 260 pt.
search-sentence-disk-full = หยุด: ดิสก์​ของ​คุณ​เต็ม เพิ่ม​พื้นที่​ว่าง แล้ว​การ​ทำ​ดัชนี​จะ​ทำ​ต่อ​เอง
# State sentence: the index is being rebuilt. Room: two or three lines of about 260 pt.
search-sentence-rebuilding = ดัชนี​ภาพถ่าย​เสีย​หาย​และ​กำลัง​สร้าง​ใหม่​จาก​สำเนา​ของ Parvel
# State sentence: the credits left are kept for editing. Room: two or three lines of about 260 pt.
# $n: the credits kept (a count).
search-sentence-credits-kept = หยุด​ชั่วคราว: การ​ทำ​ดัชนี​เก็บ { $n } เครดิต​ไว้​สำหรับ​การ​แก้ไข

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)

# Line under “Indexing with credits”: photos waiting and what they cost. Wraps; room about 280 pt a line.
# $n: the photos not indexed (a count).
# $credits: what indexing them costs, in whole credits (a count).
search-waiting = ยัง​ไม่​ได้​ทำ​ดัชนี { $n } ภาพ การ​ทำ​ดัชนี​จะ​ใช้​ประมาณ { $credits } เครดิต

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)

# Value of “Included”: the free index is not used yet, with its size. Room: about 180 pt.
# $n: the photos the free index covers (a count).
search-free-not-started-limit = ยัง​ไม่​เริ่ม (สูงสุด { $n } ภาพ)
# Value of “Included”: the free index is not used yet. Room: about 180 pt.
search-free-not-started = ยัง​ไม่​เริ่ม
# Value of “Included”: how much of the free index is used. Room: about 180 pt.
# $used: the photos indexed for free so far (a number).
# $n: the photos the free index covers (a count).
search-free-used-of = ใช้​แล้ว { $used } จาก { $n } ภาพ
# Value of “Included”: the free index is in use for this catalog. Room: about 180 pt.
search-free-this-catalog = ใช้​กับ​แคตตาล็อก​นี้
# Value of “Included”: the free index is used up. Room: about 180 pt.
search-free-used = ใช้​หมด​แล้ว
# Value of “Included”: the free index is in use for another catalog. Room: about 180 pt.
search-free-other-catalog = ใช้​กับ​แคตตาล็อก​อื่น
# Value of “Included”: the account has no free index. Room: about 180 pt.
search-free-none = บัญชี​นี้​ไม่​มี

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)

# Footer: indexing stopped on an error. Room: about 220 pt.
search-footer-crashed = การ​ค้นหา​ภาพถ่าย​หยุด​เพราะ​ข้อผิดพลาด
# Footer: short form. Room: about 100 pt.
search-footer-crashed-short = การ​ค้นหา​หยุด
# Footer: indexing waits for a sign-in. Room: about 220 pt.
search-footer-sign-in = ค้นหา​ภาพถ่าย: ลงชื่อ​เข้าใช้​เพื่อ​ทำ​ดัชนี
# Footer: short form. Room: about 100 pt.
search-footer-sign-in-short = ลงชื่อ​เข้าใช้​ก่อน
# Footer: Lightroom must be restarted. Room: about 220 pt.
search-footer-restart = ค้นหา​ภาพถ่าย: รีสตาร์ต Lightroom
# Footer: short form. Room: about 100 pt.
search-footer-restart-short = รีสตาร์ต Lightroom
# Footer: waiting for Lightroom’s catalog. Room: about 220 pt.
search-footer-waiting-lightroom = ค้นหา​ภาพถ่าย: กำลัง​รอ Lightroom
# Footer: short form. Room: about 100 pt.
search-footer-waiting-lightroom-short = รอ Lightroom
# Footer: the index is updated after an update of Parvel. Room: about 220 pt.
search-footer-updating = ค้นหา​ภาพถ่าย: กำลัง​อัปเดต​ดัชนี…
# Footer: short form. Room: about 100 pt.
search-footer-updating-short = อัปเดต​ดัชนี…
# Footer: reading the catalog, with counts. Room: about 220 pt.
# $seen: the photos read so far (a number).
# $total: the photos in the catalog (a number).
search-footer-scanning = กำลัง​อ่าน​แคตตาล็อก { $seen } จาก { $total }
# Footer: reading the catalog, shorter. Room: about 160 pt.
# $percent: how much is read, formatted (“42%”).
search-footer-scanning-percent = กำลัง​อ่าน​แคตตาล็อก { $percent }
# Footer: reading the catalog, shorter still. Room: about 100 pt.
# $percent: how much is read, formatted (“42%”).
search-footer-scanning-short = อ่าน { $percent }
# Footer: reading the catalog, shortest. Room: about 40 pt.
# $percent: how much is read, formatted (“42%”).
search-footer-scanning-shortest = { $percent }
# Footer: indexing, with counts. Room: about 220 pt.
# $indexed: the photos indexed (a number).
# $total: the photos in the catalog (a number).
search-footer-indexing = กำลัง​ทำ​ดัชนี​ภาพถ่าย { $indexed } จาก { $total }
# Footer: indexing, shorter. Room: about 160 pt.
# $indexed: the photos indexed (a number).
# $total: the photos in the catalog (a number).
search-footer-indexing-short = ทำ​ดัชนี { $indexed } จาก { $total }
# Footer: indexing, shorter still. Room: about 100 pt.
# $percent: how much is indexed, formatted (“42%”).
search-footer-indexing-percent = ทำ​ดัชนี { $percent }
# Footer: indexing, shortest. Room: about 40 pt.
# $percent: how much is indexed, formatted (“42%”).
search-footer-indexing-shortest = { $percent }
# Footer: photos waiting for their description. Room: about 220 pt.
# $n: the photos waiting (a count).
search-footer-waiting = กำลัง​รอ​คำอธิบาย { $n } รายการ
# Footer: short form. Room: about 100 pt.
# $n: the photos waiting (a number).
search-footer-waiting-short = รอ { $n }
# Footer: photos that could not be indexed. Room: about 220 pt.
# $n: the photos that failed (a count).
search-footer-failed = ทำ​ดัชนี​ไม่​ได้ { $n } ภาพ
# Footer: short form. Room: about 100 pt.
# $n: the photos that failed (a number).
search-footer-failed-short = ไม่​สำเร็จ { $n }
# Footer: indexing is paused, with the reason. Room: about 220 pt.
# $reason: why, in a few words (one of the “search-pause-short-” texts).
search-footer-paused = การ​ทำ​ดัชนี​หยุด​ชั่วคราว: { $reason }
# Footer: shorter form. Room: about 160 pt.
# $reason: why, in a few words (one of the “search-pause-short-” texts).
search-footer-paused-short = หยุด​ชั่วคราว: { $reason }
# Footer: shortest form. Room: about 60 pt.
search-footer-paused-shortest = หยุด​ชั่วคราว
# Footer: the free index is used up and photos wait. Room: about 220 pt.
# $n: the photos waiting (a count).
search-footer-free-used = ใช้​ดัชนี​ฟรี​หมด​แล้ว: รอ { $n } ภาพ
# Footer: short form. Room: about 100 pt.
search-footer-free-used-short = ดัชนี​ฟรี​หมด
# Footer: the free index belongs to another catalog. Room: about 220 pt.
search-footer-free-other-catalog = ดัชนี​ฟรี​ใช้​กับ​แคตตาล็อก​อื่น​อยู่
# Footer: short form. Room: about 100 pt.
search-footer-free-other-catalog-short = ดัชนี​ฟรี​ถูก​ใช้
# Footer: indexing paused, the credits left are kept for editing. Room: about 220 pt.
search-footer-credits-low = การ​ทำ​ดัชนี​หยุด​ชั่วคราว: เครดิต​เหลือ​น้อย
# Footer: short form. Room: about 100 pt.
search-footer-credits-low-short = เครดิต​เหลือ​น้อย
# Footer: indexing paused, out of credits. Room: about 220 pt.
search-footer-out-of-credits = การ​ทำ​ดัชนี​หยุด​ชั่วคราว: เครดิต​หมด
# Footer: short form. Room: about 100 pt.
search-footer-out-of-credits-short = เครดิต​หมด
# Footer: the disk is full. Room: about 220 pt.
search-footer-disk-full = การ​ทำ​ดัชนี​หยุด: ดิสก์​เต็ม
# Footer: short form. Room: about 100 pt.
search-footer-disk-full-short = ดิสก์​เต็ม
# Footer: the index is being rebuilt. Room: about 220 pt.
search-footer-rebuilding = กำลัง​สร้าง​ดัชนี​ภาพถ่าย​ใหม่
# Footer: short form. Room: about 100 pt.
search-footer-rebuilding-short = สร้าง​ใหม่

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)

# Pause reason: on battery power. Room: about 120 pt.
search-pause-short-battery = ใช้​แบตเตอรี่
# Pause reason: Parvel answers a message. Room: about 120 pt.
search-pause-short-agent-turn = Parvel กำลัง​ทำงาน
# Pause reason: points are being marked. Room: about 120 pt.
search-pause-short-point-picker = กำลัง​มาร์ก​จุด
# Pause reason: Lightroom is busy. Room: about 120 pt.
search-pause-short-lightroom-busy = Lightroom ไม่​ว่าง
# Pause reason: Lightroom is closed. Room: about 120 pt.
search-pause-short-lightroom-closed = Lightroom ปิด​อยู่
# Pause reason: the Pause button. Room: about 120 pt.
search-pause-short-by-you = โดย​คุณ
# Pause reason: the server is busy. Room: about 120 pt.
search-pause-short-server = Parvel ไม่​ว่าง
# Pause reason: the disk is nearly full. Room: about 120 pt.
search-pause-short-low-disk = ดิสก์​ใกล้​เต็ม
# Pause reason: Lightroom uses a lot of memory. Room: about 120 pt.
search-pause-short-lightroom-memory = รีสตาร์ต Lightroom
# Pause reason: the window is closed. Room: about 120 pt.
search-pause-short-window-closed = หน้าต่าง​ปิด​อยู่
# Pause reason: photo search needs a plan. Room: about 120 pt.
search-pause-short-needs-plan = ต้อง​มี​แพ็กเกจ
# Pause reason: photo search needs a purchase of credits. Room: about 120 pt.
search-pause-short-needs-purchase = ซื้อ​เครดิต

## Photo search: the footer line’s tooltip

# Tooltip of the footer’s line when its longest wording shows. Room: about 300 pt.
search-footer-tip = ค้นหา​ภาพถ่าย: สิ่ง​ที่​การ​ทำ​ดัชนี​กำลัง​ทำ และ​การตั้งค่า
# Tooltip of the footer’s line when a shorter wording shows. Room: about 300 pt.
# $words: the longest wording of the footer’s line.
search-footer-tip-words = ค้นหา​ภาพถ่าย: { $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)

# Settings list, Photo search row: off. Room: about 140 pt.
search-list-off = ปิด
# Settings list: on, nothing to do yet. Room: about 140 pt.
search-list-on = เปิด
# Settings list: stopped on an error. Room: about 140 pt.
search-list-crashed = หยุด​เพราะ​ข้อผิดพลาด
# Settings list: needs credits. Room: about 140 pt.
search-list-needs-credits = ต้อง​มี​เครดิต
# Settings list: needs a plan. Room: about 140 pt.
search-list-needs-plan = ต้อง​มี​แพ็กเกจ
# Settings list: paused. Room: about 140 pt.
search-list-paused = หยุด​ชั่วคราว
# Settings list: waits for a sign-in. Room: about 140 pt.
search-list-waits-sign-in = รอ​การ​ลงชื่อ​เข้าใช้
# Settings list: Lightroom must restart. Room: about 140 pt.
search-list-restart = รีสตาร์ต Lightroom
# Settings list: waits for Lightroom. Room: about 140 pt.
search-list-waits-lightroom = รอ Lightroom
# Settings list: updating the index. Room: about 140 pt.
search-list-updating = กำลัง​อัปเดต​ดัชนี
# Settings list: reading the catalog. Room: about 140 pt.
search-list-reading = กำลัง​อ่าน​แคตตาล็อก
# Settings list: up to date. Room: about 140 pt.
search-list-up-to-date = เป็น​ปัจจุบัน
# Settings list: indexing. Room: about 140 pt.
# $percent: how much is indexed, formatted (“42%”).
search-list-indexed = ทำ​ดัชนี​แล้ว { $percent }
# Settings list: up to date, some photos failed. Room: about 140 pt.
# $n: the photos that failed (a number).
search-list-up-to-date-failed = เป็น​ปัจจุบัน ไม่​สำเร็จ { $n }
# Settings list: paused on battery. Room: about 140 pt.
search-list-paused-battery = หยุด: ใช้​แบตเตอรี่
# Settings list: paused, disk nearly full. Room: about 140 pt.
search-list-paused-low-disk = หยุด: ดิสก์​ใกล้​เต็ม
# Settings list: the free index is used up. Room: about 140 pt.
search-list-free-used = ดัชนี​ฟรี​หมด
# Settings list: the free index belongs to another catalog. Room: about 140 pt.
search-list-free-in-use = ดัชนี​ฟรี​ถูก​ใช้
# Settings list: credits low. Room: about 140 pt.
search-list-credits-low = เครดิต​เหลือ​น้อย
# Settings list: out of credits. Room: about 140 pt.
search-list-out-of-credits = เครดิต​หมด
# Settings list: disk full. Room: about 140 pt.
search-list-disk-full = ดิสก์​เต็ม
# Settings list: rebuilding the index. Room: about 140 pt.
search-list-rebuilding = กำลัง​สร้าง​ดัชนี​ใหม่

## Settings › Photo search while off: the enable page

# Photo search page: the opening paragraph. Wraps; room about 300 pt a line.
# Lightroom term: catalog.
search-enable-sentence = ถาม​หา​ภาพถ่าย​ใดๆ​ใน​แคตตาล็อก​ของ​คุณ​ใน​แชท​ได้​จาก​สิ่ง​ที่​อยู่​ใน​ภาพ เช่น “ภาพ​แมว​สี​เทา” เพื่อ​การ​นี้ Parvel จะ​ทำ​ดัชนี​แคตตาล็อก​ก่อน
# Photo search page: row title. Room: about 200 pt.
search-enable-sent = สิ่ง​ที่​ส่ง
# Photo search page: caption of “What is sent”. Room: about 260 pt a line, wraps.
search-enable-sent-words = ภาพตัวอย่าง​ขนาด​เล็ก​ของ​ทุก​ภาพ​ใน​แคตตาล็อก​นี้
# Photo search page: row title. Room: about 200 pt.
search-enable-goes = ส่ง​ไป​ที่​ไหน
# Photo search page: caption of “Where it goes”. Room: about 260 pt a line, wraps.
search-enable-goes-words = ไป​ที่​เซิร์ฟเวอร์​ของ Parvel แล้ว​ไป​ที่​ผู้​ให้​บริการ AI ซึ่ง​จะ​ลบ​ภาพ​เมื่อ​อธิบาย​เสร็จ
# Photo search page: row title. Room: about 200 pt.
search-enable-kept = สิ่ง​ที่​เก็บ​ไว้
# Photo search page: caption of “What is kept”. Room: about 260 pt a line, wraps.
search-enable-kept-words = คำอธิบาย​บน​เซิร์ฟเวอร์​ของ​เรา​ตราบ​ที่​คุณ​มี​บัญชี (ภาพตัวอย่าง​แต่​ละ​ภาพ​จะ​ถูก​ลบ​ที่​นั่น​เมื่อ​อธิบาย​เสร็จ) และ​ดัชนี​บน​คอมพิวเตอร์​เครื่อง​นี้
# Photo search page: row title, also the label of the free index’s row. Room: about 90 pt.
search-enable-included = สิ่ง​ที่​รวม​มา
# Photo search page: caption of “Included”. Room: about 260 pt a line, wraps.
search-enable-included-words = ทำ​ดัชนี​ได้​สูงสุด 100,000 ภาพ หนึ่ง​ครั้ง​ต่อ​บัญชี
# Photo search page: row title. Room: about 200 pt.
search-enable-runs = ทำงาน​เมื่อไร
# Photo search page: caption of “When it runs”. Room: about 260 pt a line, wraps.
search-enable-runs-words = ใน​เบื้องหลัง ขณะ​ที่ Lightroom Classic และ​หน้าต่าง​นี้​เปิด​อยู่
# Photo search page: line when photo search needs a plan. Room: about 260 pt a line, wraps.
search-needs-plan-line = การ​ค้นหา​ภาพถ่าย​มา​พร้อม​แพ็กเกจ
# Photo search page: line when photo search needs a first purchase of credits. Room: about 260 pt a line, wraps.
search-needs-purchase-line = การ​ค้นหา​ภาพถ่าย​จะ​เปิด​เมื่อ​คุณ​ซื้อ​เครดิต​แล้ว
# Photo search page: full-width button that turns photo search on. Room: about 280 pt.
search-turn-on = เปิด
# Tooltip of Turn on. Room: about 280 pt.
search-turn-on-tip = เปิด​การ​ค้นหา​ภาพถ่าย​และ​เริ่ม​ทำ​ดัชนี​แคตตาล็อก​นี้
# Photo search page: full-width button that turns photo search on, for accounts that buy credits. Room: about 280 pt.
search-start-indexing = เริ่ม​ทำ​ดัชนี
# Tooltip of the disabled Start indexing button while the photos are not counted. Room: about 280 pt, wraps.
search-start-indexing-waits-tip = รอ​จน​กว่า​จะ​นับ​ภาพถ่าย​ของ​แคตตาล็อก​นี้​ใน Lightroom Classic เสร็จ
# Tooltip of Start indexing. Room: about 280 pt, wraps.
search-start-indexing-tip = เปิด​การ​ค้นหา​ภาพถ่าย​และ​เริ่ม​ทำ​ดัชนี​แคตตาล็อก​นี้ ภาพถ่าย​ที่​เกิน​ดัชนี​ฟรี​จะ​ใช้​เครดิต​ของ​คุณ
# Photo search page: full-width button that opens the plans. Room: about 280 pt.
search-subscribe = สมัครสมาชิก
# Tooltip of Subscribe. Room: about 280 pt, wraps.
search-subscribe-tip = เปิด​แพ็กเกจ​บน @WEB_DOMAIN@: การ​ค้นหา​ภาพถ่าย​มา​พร้อม​ทุก​แพ็กเกจ ทั้ง Basic และ Pro
# Photo search page: full-width button that opens the account to buy credits. Room: about 280 pt.
search-buy-credits = ซื้อ​เครดิต
# Tooltip of Buy credits. Room: about 280 pt, wraps.
search-buy-credits-tip = เปิด​บัญชี​ของ​คุณ​บน @WEB_DOMAIN@ ซึ่ง​คุณ​ซื้อ​เครดิต​ได้

## Settings › Photo search while on

# Photo search page: title of the switch row. Room: about 200 pt.
search-switch = การ​ค้นหา​ภาพถ่าย
# Photo search page: caption of the switch row. Room: about 260 pt a line, wraps.
search-switch-caption = ถาม​หา​ภาพถ่าย​ใดๆ​ใน​แชท​ได้​จาก​สิ่ง​ที่​อยู่​ใน​ภาพ
# Tooltip of the switch. Room: about 280 pt, wraps.
search-switch-tip = ปิด​จะ​หยุด​การ​ทำ​ดัชนี​และ​การ​ค้นหา ดัชนี​ยัง​เก็บ​ไว้​สำหรับ​เมื่อ​คุณ​เปิด​อีก​ครั้ง
# Photo search page: section title. Room: about 200 pt.
# Lightroom term: catalog.
search-this-catalog = แคตตาล็อก​นี้
# Photo search page: caption while Lightroom makes previews. Room: about 260 pt a line, wraps.
# Lightroom term: preview.
search-rendering-previews = กำลัง​เรนเดอร์​ภาพตัวอย่าง: Lightroom กำลัง​สร้าง​ภาพตัวอย่าง​ให้​ภาพถ่าย​ที่​ยัง​ไม่​มี (ส่วน​ที่​ช้า)
# Photo search page: caption under the state sentence. Room: about 260 pt a line, wraps.
search-runs-while = การ​ทำ​ดัชนี​ทำงาน​ขณะ​ที่​หน้าต่าง​นี้​และ Lightroom Classic เปิด​อยู่ ย่อ​หน้าต่าง​ได้
# Photo search page: button beside the state sentence while paused. Room: about 80 pt.
search-resume = ทำ​ต่อ
# Tooltip of Resume. Room: about 200 pt.
search-resume-tip = ทำ​ดัชนี​ต่อ
# Photo search page: button beside the state sentence. Room: about 80 pt.
search-pause = หยุด​ชั่วคราว
# Tooltip of Pause. Room: about 200 pt.
search-pause-tip = หยุด​การ​ทำ​ดัชนี​ชั่วคราว
# Photo search page: label of the catalog’s photo count. Room: about 110 pt.
search-row-catalog = แคตตาล็อก
# Photo search page: label of the photos still to send. Room: about 110 pt.
search-row-to-send = รอ​ส่ง
# Photo search page: label of the photos being described. Room: about 110 pt.
search-row-being-described = กำลัง​อธิบาย
# Photo search page: label of the time left. Room: about 110 pt.
search-row-time-left = เวลา​ที่​เหลือ
# Photo search page: value of “Catalog”. Room: about 180 pt.
# $n: the photos in the catalog (a count).
search-catalog-photos = { $n } ภาพ
# Photo search page: value of “Catalog” when videos are left out. Room: about 180 pt.
# $n: the photos in the catalog (a count).
# $videos: the videos left out (a count).
search-catalog-photos-videos = { $n } ภาพ (ไม่​รวม​วิดีโอ { $videos } รายการ)
# Photo search page: above the meter while the catalog is read. Room: about 280 pt.
# $seen: the photos read so far (a number).
# $total: the photos in the catalog (a number).
search-progress-reading = กำลัง​อ่าน​แคตตาล็อก: { $seen } จาก { $total }
# Photo search page: above the meter while indexing. Room: about 280 pt.
# $indexed: the photos indexed (a number).
# $total: the photos in the catalog (a count).
search-progress-indexed = ทำ​ดัชนี​แล้ว { $indexed } จาก { $total } ภาพ
# Photo search page: title of the row of failed photos. Room: about 200 pt.
# $n: the photos that failed (a count).
search-failed = ทำ​ดัชนี​ไม่​ได้ { $n } ภาพ
# Photo search page: caption of the row of failed photos. Room: about 260 pt a line, wraps.
# Lightroom term: preview.
# $n: the photos that failed (a count).
search-failed-caption = Lightroom ไม่​ได้​ให้​ภาพตัวอย่าง หรือ Parvel อธิบาย​ภาพ​ไม่​ได้ จะ​ลอง​อีก​ครั้ง​ใน​หนึ่ง​สัปดาห์
# Photo search page: button that tries the failed photos again. Room: about 90 pt.
search-retry = ลอง​ใหม่​ตอนนี้
# Tooltip of Retry now. Room: about 240 pt.
search-retry-tip = สร้าง​และ​ส่ง​ภาพตัวอย่าง​อีก​ครั้ง​ตอนนี้
# Photo search page: section title. Room: about 200 pt.
search-indexing = การ​ทำ​ดัชนี
# Photo search page: title of the speed row. Room: about 120 pt.
search-speed = ความเร็ว
# Photo search page: speed choice. Room: about 60 pt.
search-speed-gentle = เบา
# Photo search page: speed choice. Room: about 60 pt.
search-speed-normal = ปกติ
# Photo search page: speed choice. Room: about 60 pt.
search-speed-fast = เร็ว
# Photo search page: caption and tooltip of Gentle. Room: about 260 pt a line, wraps.
search-speed-gentle-caption = ทำ​ดัชนี​อย่าง​ช้าๆ ให้ Lightroom และ​คอมพิวเตอร์​เครื่อง​นี้​ใช้​เวลา​เกือบ​ทั้งหมด
# Photo search page: caption and tooltip of Normal. Room: about 260 pt a line, wraps.
search-speed-normal-caption = ทำ​ดัชนี​ด้วย​จังหวะ​คง​ที่​ขณะ​ที่​คุณ​ทำงาน
# Photo search page: caption and tooltip of Fast. Room: about 260 pt a line, wraps.
search-speed-fast-caption = ทำ​ดัชนี​เร็ว​เท่า​ที่ Lightroom สร้าง​ภาพตัวอย่าง​ได้ ระหว่าง​นั้น Lightroom อาจ​ช้า​ลง
# Photo search page: title of the battery row. Room: about 200 pt.
search-pause-on-battery = หยุด​ชั่วคราว​เมื่อ​ใช้​แบตเตอรี่
# Photo search page: caption of the battery row. Room: about 260 pt a line, wraps.
search-pause-on-battery-caption = การ​ทำ​ดัชนี​จะ​รอ​ขณะ​ที่​คอมพิวเตอร์​เครื่อง​นี้​ใช้​แบตเตอรี่
# Photo search page: paragraph when the plan no longer includes photo search. Room: about 260 pt a line, wraps.
search-lapsed = ตอนนี้​การ​ค้นหา​ภาพถ่าย​ต้อง​มี​แพ็กเกจ ภาพถ่าย​ที่​ทำ​ดัชนี​แล้ว​ยัง​เก็บ​ไว้​บน​คอมพิวเตอร์​เครื่อง​นี้ การ​ทำ​ดัชนี​และ​การ​ค้นหา​จะ​ทำ​ต่อ​เมื่อ​คุณ​สมัครสมาชิก
# Photo search page: paragraph when photo search needs credits again. Room: about 260 pt a line, wraps.
search-lapsed-packs = ตอนนี้​การ​ค้นหา​ภาพถ่าย​ต้อง​มี​เครดิต ภาพถ่าย​ที่​ทำ​ดัชนี​แล้ว​ยัง​เก็บ​ไว้​บน​คอมพิวเตอร์​เครื่อง​นี้ การ​ทำ​ดัชนี​และ​การ​ค้นหา​จะ​ทำ​ต่อ​เมื่อ​คุณ​ซื้อ​เครดิต

## Settings › Photo search: indexing with credits

# Photo search page: section title. Room: about 200 pt.
search-credits = การ​ทำ​ดัชนี​ด้วย​เครดิต
# Photo search page: full-width button that opens the account, for accounts on plans. Room: about 280 pt.
search-get-credits = รับ​เครดิต
# Tooltip of Get credits. Room: about 280 pt, wraps.
search-get-credits-tip = เปิด​บัญชี​ของ​คุณ​บน @WEB_DOMAIN@ ซึ่ง​คุณ​เลือก​แพ็กเกจ​หรือ​อัปเกรด​ได้
# Photo search page: small caption for accounts that buy credits. Wraps; room about 280 pt a line.
# $credits: the credits for a thousand photos (a count).
# $thousand: the number of photos (1,000, a number).
# $price: the same as money.
# $kept: the credits indexing keeps for editing (a count).
search-credits-caption-packs = ภาพถ่าย​ที่​ดัชนี​ฟรี​ไม่​ครอบคลุม​จะ​ทำ​ดัชนี​ด้วย​เครดิต​ของ​คุณ ประมาณ { $credits } เครดิต​ต่อ { $thousand } ภาพ (ประมาณ { $price }) การ​ทำ​ดัชนี​จะ​เก็บ { $kept } เครดิต​ไว้​สำหรับ​การ​แก้ไข
# Photo search page: full-width button that goes on indexing with credits. Room: about 280 pt.
# $price: what the waiting photos cost, as money.
search-keep-indexing-priced = ทำ​ดัชนี​ต่อ​ด้วย​เครดิต ประมาณ { $price }
# Tooltip of the button above. Room: about 280 pt, wraps.
search-keep-indexing-priced-tip = ทำ​ดัชนี​ภาพถ่าย​ที่​ดัชนี​ฟรี​ไม่​ครอบคลุม​ด้วย​เครดิต​ของ​คุณ
# Photo search page: full-width button that stops indexing with credits. Room: about 280 pt.
search-stop-indexing-credits = หยุด​ทำ​ดัชนี​ด้วย​เครดิต
# Tooltip of the button above. Room: about 280 pt, wraps.
search-stop-indexing-credits-tip = ภาพถ่าย​ที่​ดัชนี​ฟรี​ไม่​ครอบคลุม​จะ​รอ​จน​กว่า​คุณ​จะ​เริ่ม​ทำ​ดัชนี​ด้วย​เครดิต​อีก​ครั้ง
# Photo search page: title of the switch row for accounts on plans. Room: about 200 pt.
search-keep-indexing = ทำ​ดัชนี​ต่อ​ด้วย​เครดิต
# Photo search page: caption of the switch row. Room: about 260 pt a line, wraps.
# $credits: the credits for a thousand photos (a count).
# $thousand: the number of photos (1,000, a number).
search-keep-indexing-caption = ภาพถ่าย​ที่​ดัชนี​ฟรี​ไม่​ครอบคลุม​จะ​ทำ​ดัชนี​ด้วย​เครดิต​ของ​คุณ ประมาณ { $credits } เครดิต​ต่อ { $thousand } ภาพ
# An amount below one dollar, in cents, on the photo search page. Room: about 40 pt.
# $n: the amount in cents (a number, 0 to 99).
# $dollars: the same amount as dollars with two decimals, formatted (“$0.26”), for languages that do not write cents; English does not use it.
search-cents = { $n }¢

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer

# Settings: the back chevron’s name for assistive technology (not drawn).
settings-back = กลับ
# Tooltip of the back chevron. Room: about 200 pt.
settings-back-tip = กลับ​ไป​ที่​การตั้งค่า​ทั้งหมด (Esc)
# Settings: the close cross’s name for assistive technology (not drawn).
settings-close = ปิด
# Tooltip of the close cross on the list of areas. Room: about 200 pt.
settings-close-tip-esc = ปิด​การตั้งค่า (Esc)
# Tooltip of the close cross on a page. Room: about 200 pt.
settings-close-tip = ปิด​การตั้งค่า
# Settings: title of the list of areas. Room: about 200 pt.
settings-page-list = การตั้งค่า
# Settings: title of the General page and its row on the list. Room: about 160 pt.
settings-page-general = ทั่วไป
# Settings: title of the Window page and its row on the list. Room: about 160 pt.
settings-page-window = หน้าต่าง
# Settings: title of the Photo search page and its row on the list. Room: about 160 pt.
settings-page-search = การ​ค้นหา​ภาพถ่าย
# Settings: title of the Account page and its row on the list. Room: about 160 pt.
settings-page-account = บัญชี
# Settings footer: the version. Room: about 120 pt.
# $version: the version, for example “1.11.3”.
settings-footer-version = Parvel { $version }
# Settings footer: button that quits the window. Room: about 110 pt.
settings-footer-quit = ออก​จาก Parvel
# Tooltip of Quit Parvel. Room: about 280 pt, wraps.
# Lightroom term: File › Plug-in Extras.
# $item: the plug-in’s menu item (“dock-open-item” or “dock-open-item-dev”).
settings-footer-quit-tip = ไฟล์ › ส่วนเสริม​ปลั๊กอิน › { $item } ใน Lightroom จะ​เปิด​ขึ้น​อีก​ครั้ง

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)

# Settings list, General: the window opens with Lightroom. Room: about 180 pt.
settings-list-general-with-lightroom = เปิด​พร้อม Lightroom Classic
# Settings list, General: the window opens from Lightroom’s menu. Room: about 180 pt.
# Lightroom term: Plug-in Extras.
settings-list-general-by-hand = เปิด​จาก​ส่วนเสริม​ปลั๊กอิน
# Settings list, Window: over Lightroom’s panels. Room: about 180 pt.
# $side: left or right (keep these keys).
settings-list-window-overlay =
    { $side ->
        [left] บน​แผง​ของ Lightroom ด้าน​ซ้าย
       *[right] บน​แผง​ของ Lightroom ด้าน​ขวา
    }
# Settings list, Window: beside Lightroom. Room: about 180 pt.
# $side: left or right (keep these keys).
settings-list-window-sidecar =
    { $side ->
        [left] ข้าง Lightroom ด้าน​ซ้าย
       *[right] ข้าง Lightroom ด้าน​ขวา
    }
# Settings list, Window: a free window. Room: about 180 pt.
settings-list-window-free = หน้าต่าง​อิสระ
# Settings list, Account: the credits left. Room: about 180 pt.
# $credits: the credits left, formatted.
settings-list-account-credits = เหลือ { $credits } เครดิต
# Settings list, Account: signed in, credits not known yet. Room: about 180 pt.
settings-list-account-signed-in = ลงชื่อ​เข้าใช้​แล้ว
# Settings list, Account: signing in. Room: about 180 pt.
settings-list-account-signing-in = กำลัง​ลงชื่อ​เข้าใช้…
# Settings list, Account: checking the sign-in. Room: about 180 pt.
settings-list-account-checking = กำลัง​ตรวจสอบ…
# Settings list, Account: the server cannot be reached. Room: about 180 pt.
settings-list-account-unreachable = ติดต่อ Parvel ไม่​ได้
# Settings list, Account: the server needs no sign-in. Room: about 180 pt.
settings-list-account-open = ไม่​ต้อง​ลงชื่อ​เข้าใช้
# Settings list, Account: signed out. Room: about 180 pt.
settings-list-account-signed-out = ไม่​ได้​ลงชื่อ​เข้าใช้

## Settings › General

# Settings › General: section title. Room: about 200 pt.
settings-general-starting = การ​เริ่ม​ต้น
# Settings › General: title of the switch row. Room: about 200 pt.
settings-general-open-with-lightroom = เปิด​พร้อม Lightroom Classic
# Settings › General: caption of the switch row. Room: about 260 pt a line, wraps.
settings-general-open-with-lightroom-caption = รอ​เป็น​แท็บ​ที่​ขอบ​ของ Lightroom จน​กว่า​คุณ​จะ​คลิก
# Tooltip of the switch. Room: about 280 pt, wraps.
# Lightroom term: File › Plug-in Extras.
# $item: the plug-in’s menu item (“dock-open-item”).
settings-general-open-with-lightroom-tip = เปิด: ปลั๊กอิน​จะ​เปิด Parvel เป็น​แท็บ​ที่​ขอบ​ของ Lightroom เมื่อ Lightroom เริ่ม​ครั้ง​ถัดไป ปิด: มี​เพียง ไฟล์ › ส่วนเสริม​ปลั๊กอิน › { $item } ใน Lightroom ที่​เปิด​ได้
# Tooltip of the switch in a development build. Room: about 280 pt, wraps.
# Lightroom term: File › Plug-in Extras.
# $item: the plug-in’s menu item (“dock-open-item-dev”).
settings-general-open-with-lightroom-tip-dev = เปิด: ปลั๊กอิน dev จะ​เปิด​แอป dev เป็น​แท็บ​ที่​ขอบ​ของ Lightroom เมื่อ Lightroom เริ่ม​ครั้ง​ถัดไป ปิด: มี​เพียง ไฟล์ › ส่วนเสริม​ปลั๊กอิน › { $item } ใน Lightroom ที่​เปิด​ได้
# Settings › General: section title. Room: about 200 pt.
settings-general-updates = การ​อัปเดต
# Settings › General: section title. Room: about 200 pt.
settings-general-privacy = ความ​เป็น​ส่วนตัว
# Settings › General: title of the switch row. Room: about 200 pt.
settings-general-send-reports = ส่ง​รายงาน​ข้อผิดพลาด
# Settings › General: caption of the switch row. Room: about 260 pt a line, wraps.
settings-general-send-reports-caption = เฉพาะ​สิ่ง​ที่​ผิดพลาด​และ​เวอร์ชัน ไม่​มี​ภาพถ่าย​หรือ​แชท​ของ​คุณ

## Settings › General › Updates: the two switches and the line under each

# Settings › General: title of the first update switch. Room: about 200 pt.
updater-check = ตรวจ​หา​เวอร์ชัน​ใหม่
# Settings › General: title of the second update switch. Room: about 200 pt.
updater-install = ติดตั้ง​การ​อัปเดต​อัตโนมัติ
# Caption under a switch whose change could not be saved. Room: about 260 pt a line, wraps.
updater-switch-failed = บันทึก​ไม่​ได้ ลอง​อีก​ครั้ง
# Caption under the install switch in a development build. Room: about 260 pt a line, wraps.
updater-install-development = เฉพาะ Parvel ที่​ติดตั้ง​แล้ว
# Caption under both switches when an environment variable turns checking off (keep the variable’s name). Room: about 260 pt a line, wraps.
updater-env-off = ปิด​ที่​นี่​โดย ZIV_TANDEL_UPDATE_CHECK
# Caption under the install switch when this copy has no updater. Room: about 260 pt a line, wraps.
updater-install-no-updater = สำเนา​นี้​ไม่​มี​ตัว​อัปเดต: เวอร์ชัน​ใหม่​จะ​มี​ให้​ดาวน์โหลด​ที่​นี่
# Caption under the install switch while checking is off. Room: about 260 pt a line, wraps.
updater-install-check-off = ต้อง​เปิด ตรวจ​หา​เวอร์ชัน​ใหม่
# Caption under the install switch when off. Room: about 260 pt a line, wraps.
updater-install-offered = เวอร์ชัน​ใหม่​จะ​มี​ให้​ดาวน์โหลด​ที่​นี่
# Caption under the install switch while the updater does not work. Room: about 260 pt a line, wraps.
updater-install-fallback = มี​ให้​ดาวน์โหลด​ที่​นี่​จน​กว่า​ตัว​อัปเดต​จะ​ทำงาน​ได้​อีก​ครั้ง
# Caption under the install switch when the newest version needs a newer system. Room: about 260 pt a line, wraps.
updater-install-os-too-old = เวอร์ชัน​ใหม่​ล่าสุด​ต้อง​ใช้​ระบบ​ที่​ใหม่​กว่า​ของ​คอมพิวเตอร์​เครื่อง​นี้
# Caption under the install switch when on. Room: about 260 pt a line, wraps.
updater-install-silent = เวอร์ชัน​ใหม่​จะ​ติดตั้ง​เอง​ขณะ​ที่​หน้าต่าง​ปิด​อยู่
# Caption under the check switch in a development build with checking forced on (keep the variable’s name). Room: about 260 pt a line, wraps.
updater-check-development-on = เปิด​สำหรับ​บิลด์​นักพัฒนา​นี้ (ZIV_TANDEL_UPDATE_CHECK=on)
# Caption under the check switch in a development build. Room: about 260 pt a line, wraps.
updater-check-development = บิลด์​สำหรับ​นักพัฒนา: ไม่​อัปเดต​ตัวเอง
# Caption under the check switch when an environment variable turns checking on (keep the variable’s name). Room: about 260 pt a line, wraps.
updater-check-env-on = เปิด​ที่​นี่​โดย ZIV_TANDEL_UPDATE_CHECK
# Caption under the check switch when on. Room: about 260 pt a line, wraps.
updater-check-on = Parvel จะ​ตรวจ​หา​เวอร์ชัน​ใหม่​บน @WEB_DOMAIN@
# Caption under the check switch when off. Room: about 260 pt a line, wraps.
updater-check-off = Parvel จะ​ไม่​ตรวจ​หา​เวอร์ชัน​ใหม่

## Settings › Account

# Settings › Account: title while signed out. Room: about 240 pt.
settings-account-signed-out = ไม่​ได้​ลงชื่อ​เข้าใช้
# Settings › Account: caption while signed out without a reason. Room: about 260 pt a line, wraps.
settings-account-sign-in-to-start = ลงชื่อ​เข้าใช้​เพื่อ​เริ่ม​แก้ไข
# Settings › Account: primary button. Room: about 80 pt.
settings-account-sign-in = ลงชื่อ​เข้าใช้
# Tooltip of Sign in. Room: about 280 pt, wraps.
settings-account-sign-in-tip = เปิด @WEB_DOMAIN@ ใน​เบราว์เซอร์​ของ​คุณ​พร้อม​รหัส​ให้​อนุมัติ
# Settings › Account: button. Room: about 80 pt.
settings-account-sign-up = สมัคร​ใช้งาน
# Tooltip of Sign up. Room: about 280 pt, wraps.
settings-account-sign-up-tip = เปิด​หน้า​สมัคร​ใช้งาน​ของ @WEB_DOMAIN@ ใน​เบราว์เซอร์​ของ​คุณ
# Settings › Account: caption under both buttons. Room: about 260 pt a line, wraps.
settings-account-both-open = ทั้ง​สอง​ปุ่ม​เปิด @WEB_DOMAIN@ ใน​เบราว์เซอร์​ของ​คุณ
# Settings › Account: title while signing in. Room: about 240 pt.
settings-account-signing-in = กำลัง​ลงชื่อ​เข้าใช้…
# Settings › Account: caption while signing in, with the code. Room: about 260 pt a line, wraps.
# $code: the sign-in code.
settings-account-check-code = ตรวจดู​ว่า​เบราว์เซอร์​ของ​คุณ​แสดง { $code } แล้ว​อนุมัติ​ที่​นั่น
# Settings › Account: caption while a sign-in code is asked for. Room: about 260 pt a line, wraps.
settings-account-asking-code = กำลัง​ขอ​รหัส​ลงชื่อ​เข้าใช้​จาก @WEB_DOMAIN@…
# Settings › Account: button that stops the sign-in. Room: about 80 pt.
settings-account-cancel = ยกเลิก
# Settings › Account: title while the sign-in is checked. Room: about 240 pt.
settings-account-checking = กำลัง​ตรวจสอบ​การ​ลงชื่อ​เข้าใช้…
# Settings › Account: title while the server cannot be reached. Room: about 240 pt.
settings-account-unreachable = ติดต่อ Parvel ไม่​ได้​ใน​ขณะนี้
# Settings › Account: caption while the server cannot be reached. Room: about 260 pt a line, wraps.
settings-account-unreachable-retry = จะ​ลอง​อีก​ครั้ง​ใน​อีก​ไม่​กี่​วินาที…
# Settings › Account: title when the server needs no sign-in. Room: about 240 pt.
settings-account-open = ไม่​ต้อง​ลงชื่อ​เข้าใช้
# Settings › Account: caption when the server needs no sign-in. Room: about 260 pt a line, wraps.
settings-account-open-caption = เซิร์ฟเวอร์​นี้​ให้​คอมพิวเตอร์​เครื่อง​นี้​เข้าใช้​ได้​โดย​ไม่​ต้อง​มี​บัญชี
# Settings › Account: title when signed in and no e-mail address is known. Room: about 240 pt.
settings-account-signed-in = ลงชื่อ​เข้าใช้​แล้ว
# Settings › Account: caption with this computer’s name and when it signed in. Room: about 260 pt a line, wraps.
# $device: this computer’s name as the account knows it.
# $when: when it signed in (“account-signed-in-minutes” and the like).
settings-account-device-since = { $device } ลงชื่อ​เข้าใช้ { $when }
# Settings › Account: caption with when this computer signed in. Room: about 260 pt a line, wraps.
# $when: when it signed in (“account-signed-in-minutes” and the like).
settings-account-since = ลงชื่อ​เข้าใช้ { $when }
# Settings › Account: section title. Room: about 200 pt.
settings-account-credits = เครดิต
# Settings › Account: the credits line; the amount is shown larger. Room: about 240 pt.
# $credits: the credits left, formatted.
settings-account-credits-left = เหลือ { $credits } เครดิต
# Settings › Account: button for accounts that buy credits. Room: about 100 pt.
settings-account-buy-credits = ซื้อ​เครดิต
# Tooltip of Buy credits. Room: about 280 pt, wraps.
settings-account-buy-credits-tip = บัญชี​ของ​คุณ​บน @WEB_DOMAIN@: ซื้อ​เครดิต ตั้งค่า​การ​เติม​อัตโนมัติ และ​ดู​การ​เรียกเก็บเงิน
# Settings › Account: button for accounts on plans with no credits left. Room: about 100 pt.
settings-account-get-credits = รับ​เครดิต
# Tooltip of Get credits. Room: about 280 pt, wraps.
settings-account-get-credits-tip = บัญชี​ของ​คุณ​บน @WEB_DOMAIN@ เพื่อ​เลือก​แพ็กเกจ​หรือ​อัปเกรด
# Settings › Account: button that opens the account. Room: about 100 pt.
settings-account-account = บัญชี
# Tooltip of Account. Room: about 280 pt, wraps.
settings-account-account-tip = บัญชี​ของ​คุณ​บน @WEB_DOMAIN@: แพ็กเกจ เครดิต และ​การ​เรียกเก็บเงิน
# Settings › Account: button that opens the account’s devices. Room: about 100 pt.
settings-account-devices = อุปกรณ์
# Tooltip of Devices. Room: about 280 pt, wraps.
settings-account-devices-tip = คอมพิวเตอร์​ที่​ลงชื่อ​เข้าใช้​บัญชี​ของ​คุณ บน @WEB_DOMAIN@
# Settings › Account: caption of the sign-out row. Room: about 260 pt a line, wraps.
settings-account-sign-out-caption = ออก​จาก​ระบบ​จะ​นำ​คอมพิวเตอร์​เครื่อง​นี้​ออก​จาก​บัญชี​ของ​คุณ
# Settings › Account: button that signs out. Room: about 80 pt.
settings-account-sign-out = ออก​จาก​ระบบ

## Settings › Window: where the window sits

# Settings › Window: section title. Room: about 200 pt.
settings-window-where = ตำแหน่ง​ของ​หน้าต่าง
# Settings › Window: caption of the tile beside Lightroom. Room: about 90 pt.
settings-window-tile-sidecar = ด้าน​ข้าง
# Settings › Window: caption of the tile over Lightroom’s panels. Room: about 90 pt.
# Lightroom term: panels.
settings-window-tile-overlay = บน​แผง
# Settings › Window: caption of the free window’s tile. Room: about 90 pt.
settings-window-tile-free = อิสระ
# Tooltip of Beside. Room: about 260 pt.
settings-window-tile-sidecar-tip = ข้าง​หน้าต่าง Lightroom สูง​เท่า​แผง​ของ​มัน
# Tooltip of Over panels. Room: about 260 pt.
settings-window-tile-overlay-tip = ภาย​ใน​หน้าต่าง Lightroom บน​คอลัมน์​แผง​ด้าน​นั้น
# Tooltip of Free. Room: about 260 pt.
settings-window-tile-free-tip = หน้าต่าง​ที่​คุณ​วาง​เอง
# Settings › Window: the caption under the tiles, two sentences. Room: about 260 pt a line, wraps.
# $meaning: what the chosen place means (“settings-window-means-sidecar” and the like).
# $then: how it is now (“settings-window-drag” and the like), or nothing.
settings-window-caption = { $meaning } { $then }
# Inside the caption: what Beside means. Room: about 260 pt a line, wraps.
# $side: left or right (keep these keys).
settings-window-means-sidecar =
    { $side ->
        [left] อยู่​ถัด​จาก​หน้าต่าง Lightroom ทาง​ซ้าย โดย​ไม่​บัง​พื้นที่​ของ Lightroom
       *[right] อยู่​ถัด​จาก​หน้าต่าง Lightroom ทาง​ขวา โดย​ไม่​บัง​พื้นที่​ของ Lightroom
    }
# Inside the caption: what Over panels means. Room: about 260 pt a line, wraps.
# $side: left or right (keep these keys).
settings-window-means-overlay =
    { $side ->
        [left] บัง​คอลัมน์​แผง​ด้าน​ซ้าย​ของ Lightroom
       *[right] บัง​คอลัมน์​แผง​ด้าน​ขวา​ของ Lightroom
    }
# Inside the caption: what Free means. Room: about 260 pt a line, wraps.
settings-window-means-free = หน้าต่าง​ของ​ตัวเอง​ที่​ย้าย​ไป​ที่​ไหน​ก็​ได้
# The whole caption when the window sits beside Lightroom on the other side. Room: about 260 pt a line, wraps.
# $side: the side it is on, left or right (keep these keys).
settings-window-other-side =
    { $side ->
        [left] อยู่​ถัด​จาก​หน้าต่าง Lightroom ทาง​ซ้าย: ไม่​มี​พื้นที่​ทาง​ขวา ลาก​ขอบ​ด้าน​นอก​เพื่อ​เปลี่ยน​ความกว้าง
       *[right] อยู่​ถัด​จาก​หน้าต่าง Lightroom ทาง​ขวา: ไม่​มี​พื้นที่​ทาง​ซ้าย ลาก​ขอบ​ด้าน​นอก​เพื่อ​เปลี่ยน​ความกว้าง
    }
# Second sentence of the caption: beside Lightroom. Room: about 260 pt a line, wraps.
settings-window-drag = ลาก​ขอบ​ด้าน​นอก​เพื่อ​เปลี่ยน​ความกว้าง
# Second sentence of the caption: over the panels with collapsing on. Room: about 260 pt a line, wraps.
settings-window-click-collapses = คลิก​ใน Lightroom แล้ว​หน้าต่าง​จะ​ยุบ​เป็น​แท็บ
# Second sentence of the caption: over the panels for now. Room: about 260 pt a line, wraps.
settings-window-covers-for-now = ตอนนี้​บัง​แผง​ของ Lightroom อยู่: Lightroom เต็ม​หน้าจอ หรือ​ไม่​มี​พื้นที่​ข้างๆ
# Second sentence of the caption: free, while Lightroom is full screen. Room: about 260 pt a line, wraps.
settings-window-over-full-screen = อยู่​บน​แผง​ของ Lightroom ขณะ​ที่ Lightroom เต็ม​หน้าจอ
# Second sentence of the caption: a free window. Room: about 260 pt a line, wraps.
settings-window-close-becomes-tab = ปิด​หน้าต่าง​ขณะ Lightroom เปิด​อยู่ แล้ว​จะ​กลาย​เป็น​แท็บ​ที่​ขอบ​ของ Lightroom
# Second sentence of the caption: free for now. Room: about 260 pt a line, wraps.
settings-window-free-for-now = ตอนนี้​เป็น​หน้าต่าง​อิสระ
# Second sentence of the caption: a free window without the permission. Room: about 260 pt a line, wraps.
settings-window-tab-needs-permission = การ​เป็น​แท็บ​ที่​ขอบ​ของ Lightroom ต้อง​มี​สิทธิ์​การ​ช่วย​การ​เข้า​ถึง
# Second sentence of the caption: the permission is missing. Room: about 260 pt a line, wraps.
settings-window-needs-permission = ต้อง​มี​สิทธิ์​การ​ช่วย​การ​เข้า​ถึง ระหว่าง​นี้​จะ​เป็น​หน้าต่าง​อิสระ
# Second sentence of the caption: Lightroom is not open. Room: about 260 pt a line, wraps.
settings-window-waiting = Lightroom Classic ไม่​ได้​เปิด​อยู่: จะ​เชื่อม​ติด​เมื่อ​เปิด
# Second sentence of the caption: Lightroom’s window is hidden. Room: about 260 pt a line, wraps.
settings-window-hidden = ซ่อน​อยู่​ขณะ​ที่​หน้าต่าง Lightroom ซ่อน​อยู่
# Settings › Window: title of the side row. Room: about 160 pt.
settings-window-side = ด้าน
# Settings › Window: caption of the side row. Room: about 260 pt a line, wraps.
settings-window-side-caption = อยู่​ด้าน​ไหน​ของ​หน้าต่าง Lightroom และ​แท็บ​รอ​อยู่​ที่​ใด
# Settings › Window: side choice. Room: about 50 pt.
settings-window-side-left = ซ้าย
# Settings › Window: side choice. Room: about 50 pt.
settings-window-side-right = ขวา
# Settings › Window: title of the height row. Room: about 160 pt.
settings-window-height = ความสูง
# Settings › Window: caption of the height row for a free window. Room: about 260 pt a line, wraps.
settings-window-height-free = หน้าต่าง​อิสระ​จะ​คง​ขนาด​ที่​คุณ​กำหนด
# Settings › Window: caption of the height row, custom, docked now. Room: about 260 pt a line, wraps.
settings-window-height-custom = ขอบ​บน​และ​ล่าง​ที่​คุณ​กำหนด​เอง
# Settings › Window: caption of the height row, as tall as the panels, docked now. Room: about 260 pt a line, wraps.
settings-window-height-panels = สูง​เท่า​คอลัมน์​แผง​ของ Lightroom
# Settings › Window: caption of the height row, custom, not docked now. Room: about 260 pt a line, wraps.
settings-window-height-custom-waits = ขอบ​บน​และ​ล่าง​ที่​คุณ​กำหนด​เอง เปลี่ยน​ได้​ขณะ​ที่ Parvel อยู่​ข้าง Lightroom Classic
# Settings › Window: caption of the height row, as tall as the panels, not docked now. Room: about 260 pt a line, wraps.
settings-window-height-panels-waits = สูง​เท่า​คอลัมน์​แผง​ของ Lightroom กำหนด​เอง​ได้​ขณะ​ที่ Parvel อยู่​ข้าง Lightroom Classic
# Settings › Window: first height choice. Room: about 110 pt; a shorter form follows.
# Lightroom term: panels.
settings-window-height-choice-panels = แผง​ของ Lightroom
# Settings › Window: short form of the first height choice. Room: about 60 pt.
settings-window-height-choice-panels-short = แผง
# Tooltip of the first height choice. Room: about 240 pt.
settings-window-height-choice-panels-tip = สูง​เท่า​คอลัมน์​แผง​ของ Lightroom
# Settings › Window: second height choice. Room: about 70 pt.
settings-window-height-choice-custom = กำหนด​เอง
# Settings › Window: button that starts setting the height by hand. Room: about 80 pt.
settings-window-calibrate = ปรับ​เทียบ…
# Tooltip of Calibrate… and of Custom. Room: about 260 pt.
settings-window-calibrate-tip = กำหนด​ขอบ​บน​และ​ล่าง​โดย​ลาก​ขอบ​หน้าต่าง
# Settings › Window: title of the collapse row. Room: about 220 pt.
settings-window-collapse = ยุบ​เมื่อ​คลิก Lightroom
# Settings › Window: caption of the collapse row when it applies. Room: about 260 pt a line, wraps.
settings-window-collapse-over = กด Esc หรือ​แท็บ​เพื่อ​ยุบ​ได้​ทุก​เมื่อ
# Settings › Window: caption of the dimmed collapse row for a free window. Room: about 260 pt a line, wraps.
settings-window-collapse-free = เฉพาะ​บน​แผง หน้าต่าง​อิสระ​ยุบ​ด้วย Esc หรือ​ปุ่ม​ปิด
# Settings › Window: caption of the dimmed collapse row beside Lightroom. Room: about 260 pt a line, wraps.
settings-window-collapse-beside = เฉพาะ​บน​แผง ที่​นี่​ยุบ​ด้วย Esc หรือ​แท็บ

## The dock’s banners above the message box

# The plug-in’s menu item in Lightroom, quoted in tooltips. Room: about 100 pt.
# Lightroom term: File › Plug-in Extras.
dock-open-item = เปิด Parvel
# The development plug-in’s menu item in Lightroom, quoted in tooltips. Room: as Lightroom’s menu shows it, about 100 pt.
dock-open-item-dev = เปิด Parvel Dev
# Banner when the Accessibility permission is missing. Wraps; room about 260 pt a line.
dock-permission = Parvel ต้อง​มี​สิทธิ์​การ​ช่วย​การ​เข้า​ถึง​เพื่อ​อยู่​ข้าง Lightroom Classic: เปิด Parvel ใน การตั้งค่า​ระบบ › ความ​เป็น​ส่วนตัว​และ​ความ​ปลอดภัย › การ​ช่วย​การ​เข้า​ถึง ระหว่าง​นี้​จะ​เป็น​หน้าต่าง​อิสระ
# Banner: primary button. Room: about 150 pt.
dock-permission-open = เปิด​การตั้งค่า​ระบบ
# Banner: button that keeps a free window. Room: about 130 pt.
dock-permission-free = ใช้​หน้าต่าง​อิสระ
# Banner: button that hides the window. Room: about 80 pt.
dock-permission-not-now = ไว้ทีหลัง
# Tooltip of Not now. Room: about 280 pt, wraps.
# Lightroom term: File › Plug-in Extras.
# $item: the plug-in’s menu item (“dock-open-item” or “dock-open-item-dev”).
dock-permission-not-now-tip = ซ่อน Parvel ไว้​ก่อน ไฟล์ › ส่วนเสริม​ปลั๊กอิน › { $item } ใน Lightroom จะ​แสดง​อีก​ครั้ง
# Banner after Lightroom closed. Room: about 260 pt a line, wraps.
dock-closed = Lightroom Classic ปิด​แล้ว Parvel จะ​เชื่อม​ติด​ข้าง Lightroom อีก​ครั้ง​เมื่อ​เปิด
# Banner: button that dismisses it. Room: about 50 pt.
dock-closed-ok = ตกลง
# Banner while the height is set by hand. Room: about 260 pt a line, wraps.
# Lightroom term: panels.
dock-calibrating = ลาก​ขอบ​บน​และ​ล่าง​ของ​หน้าต่าง​นี้​ให้​ตรง​กับ​แผง​ของ Lightroom
# Banner: primary button. Room: about 60 pt.
dock-calibrating-done = เสร็จสิ้น
# Banner: button that drops the hand-set height. Room: about 60 pt.
dock-calibrating-reset = รีเซ็ต
# Tooltip of Reset. Room: about 240 pt.
dock-calibrating-reset-tip = ตาม​แผง​ของ Lightroom อีก​ครั้ง

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)

# Tooltip of the tab on the docked window’s edge. Room: about 280 pt.
tab-collapse = ยุบ​เป็น​แท็บ​ที่​ขอบ​ของ Lightroom (Esc)
# Tooltip of the collapsed tab while Parvel works. Room: about 200 pt.
tab-show-working = แสดง Parvel (กำลัง​ทำงาน…)
# Tooltip of the collapsed tab when a reply arrived. Room: about 200 pt.
tab-show-unread = แสดง Parvel (มี​คำตอบ​ใหม่)
# Tooltip of the collapsed tab. Room: about 200 pt.
tab-show = แสดง Parvel
