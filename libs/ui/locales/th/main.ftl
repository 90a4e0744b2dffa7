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
chat-switch-pending = { $photo } จะ​เปิด​เมื่อ​คำ​ตอบ​นี้​เสร็จ
# Banner: stands for a photo whose file name is not known yet, inside the banner above. Room: about 120 pt.
# $id: the photo’s id in the Lightroom catalog, as plain digits.
chat-switch-pending-photo = ภาพถ่าย { $id }
# Account banner when this computer is signed out for a known reason. Wraps; room about 260 pt a line.
# $why: the reason, a whole sentence already worded (one of the sign-in notes below).
chat-signed-out-why = { $why } ลง​ชื่อ​เข้า​ใช้​จะ​เปิด @WEB_DOMAIN@ ใน​เบราว์เซอร์​ของ​คุณ
# Account banner when this computer is signed out. Wraps; room about 260 pt a line.
chat-signed-out = คอมพิวเตอร์​เครื่อง​นี้​ยัง​ไม่​ได้​ลง​ชื่อ​เข้า​ใช้ ลง​ชื่อ​เข้า​ใช้​จะ​เปิด @WEB_DOMAIN@ ใน​เบราว์เซอร์​ของ​คุณ
# Account banner: primary button. Room: about 70 pt.
chat-sign-in = ลง​ชื่อ​เข้า​ใช้
# Account banner: second button. Room: about 70 pt.
chat-sign-up = สมัคร​ใช้งาน
# Account banner: tooltip of Sign up. Room: about 260 pt.
chat-sign-up-tip = เปิด​หน้า​สมัคร​ใช้งาน​ของ @WEB_DOMAIN@ ใน​เบราว์เซอร์​ของ​คุณ
# Account banner beside a spinner while a sign-in code is asked for. Room: about 260 pt.
chat-sign-in-asking = กำลัง​ขอ​รหัส​ลง​ชื่อ​เข้า​ใช้…
# Account banner above the sign-in code when the browser could not be opened. Wraps; room about 260 pt a line.
# $page: the sign-in page’s address, shortened.
chat-sign-in-open = เปิด { $page } ใน​เบราว์เซอร์​ของ​คุณ แล้ว​ป้อน​รหัส​นี้:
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
chat-not-now = ไว้​ทีหลัง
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
chat-welcome-abilities = ฉัน​ปรับ​แสง​และ​สี ครอบตัด​และ​ปรับ​ให้​ตรง มาสก์​ท้องฟ้า วัตถุ หรือ​ดวง​ตา​ของ​คน เปลี่ยน​เป็น​ขาวดำ หรือ​ลอง​โปรไฟล์​อื่น​ได้ ไม่​แน่​ใจ​ว่า​จะ​เริ่ม​ตรง​ไหน? ถาม​ว่า​ฉัน​จะ​เปลี่ยน​อะไร ทุก​การ​เปลี่ยนแปลง​เป็น​ขั้นตอน​หนึ่ง​ใน​ประวัติ​ของ Lightroom และ​เลิกทำ​จะ​ย้อนกลับ​ได้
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
chat-strength = ความ​แรง
# Small caption under the slider’s left end. Room: about 40 pt.
chat-strength-less = น้อย​ลง
# Small caption under the slider’s right end. Room: about 40 pt.
chat-strength-more = มาก​ขึ้น
# Tooltip of the strength slider. Room: about 260 pt, wraps.
# $edit: the name of Parvel’s latest edit, as Parvel named it.
chat-strength-tip = ความ​แรง​ของ “{ $edit }”: ลาก​ปรับ​ตาม​ชอบ ไม่​ต้อง​ส่ง​ข้อความ ไม่​ใช้​เครดิต

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover

# Thumbs up: its tooltip and its name for assistive technology. Room: about 160 pt.
chat-feedback-good = คำ​ตอบ​ดี
# Thumbs down: its tooltip, its name for assistive technology, and the popover’s name. Room: about 160 pt.
chat-feedback-bad = คำ​ตอบ​ไม่​ดี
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
chat-hint-signed-out = ลง​ชื่อ​เข้า​ใช้​เพื่อ​แชท​กับ Parvel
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
chat-error-updating-itself = Parvel เวอร์ชัน​นี้​ต้อง​อัปเดต และ​กำลัง​อัปเดต​ตัว​เอง จะ​เปิด​ขึ้น​ใหม่​ใน​อีก​สัก​ครู่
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
chat-confirm-revert-anyway-title = คืนค่า​ต่อไป​หรือ​ไม่?
# Dialog title before an undo when the photo was changed by hand since Parvel’s last step. Room: about 280 pt, wraps.
chat-confirm-undo-anyway-title = เลิกทำ​ต่อไป​หรือ​ไม่?
# Dialog text under both titles above. Wraps; room about 280 pt a line.
# $settings: the names of the settings changed by hand, joined by commas (Lightroom’s names, for example “Exposure, Contrast”).
chat-confirm-changed-by-hand = ภาพถ่าย​ถูก​แก้​ด้วย​มือ​หลัง​ขั้นตอน​ล่าสุด​ของ Parvel ({ $settings }) ถ้า​ทำ​ต่อ การ​เปลี่ยนแปลง​นั้น​จะ​หาย​ไป
# Dialog button that reverts although the photo was changed by hand. Room: about 120 pt.
chat-confirm-revert-anyway = คืนค่า​ต่อไป
# Dialog button that undoes although the photo was changed by hand. Room: about 120 pt.
chat-confirm-undo-anyway = เลิกทำ​ต่อไป
# Dialog title before signing out. Room: about 280 pt.
chat-confirm-sign-out-title = ออก​จาก​ระบบ?
# Dialog text before signing out a computer signed in with a shared token (no account). Wraps; room about 280 pt a line.
chat-confirm-sign-out-shared = คอมพิวเตอร์​เครื่อง​นี้​ลง​ชื่อ​เข้า​ใช้​ด้วย​โทเค็น​ที่​ใช้​ร่วม​กัน การ​ออก​จาก​ระบบ​จะ​ลบ​โทเค็น​ออก​จาก​เครื่อง​นี้ ลง​ชื่อ​เข้า​ใช้​จะ​นำ​กลับ​มา
# Dialog text before signing out when neither the computer’s name nor the e-mail address is known. Wraps; room about 280 pt a line.
chat-confirm-sign-out-body = คอมพิวเตอร์​เครื่อง​นี้​ลง​ชื่อ​เข้า​ใช้​อยู่ การ​ออก​จาก​ระบบ​จะ​ลบ​การ​ลง​ชื่อ​เข้า​ใช้​ออก​จาก​เครื่อง​นี้​และ​จาก @WEB_DOMAIN@ ลง​ชื่อ​เข้า​ใช้​จะ​นำ​กลับ​มา
# Dialog text before signing out when the computer’s name is known. Wraps; room about 280 pt a line.
# $device: this computer’s name as the account knows it.
chat-confirm-sign-out-body-device = คอมพิวเตอร์​เครื่อง​นี้ ({ $device }) ลง​ชื่อ​เข้า​ใช้​อยู่ การ​ออก​จาก​ระบบ​จะ​ลบ​การ​ลง​ชื่อ​เข้า​ใช้​ออก​จาก​เครื่อง​นี้​และ​จาก @WEB_DOMAIN@ ลง​ชื่อ​เข้า​ใช้​จะ​นำ​กลับ​มา
# Dialog text before signing out when the account’s e-mail address is known. Wraps; room about 280 pt a line.
# $email: the account’s e-mail address.
chat-confirm-sign-out-body-email = คอมพิวเตอร์​เครื่อง​นี้​ลง​ชื่อ​เข้า​ใช้​เป็น { $email } การ​ออก​จาก​ระบบ​จะ​ลบ​การ​ลง​ชื่อ​เข้า​ใช้​ออก​จาก​เครื่อง​นี้​และ​จาก @WEB_DOMAIN@ ลง​ชื่อ​เข้า​ใช้​จะ​นำ​กลับ​มา
# Dialog text before signing out when both are known. Wraps; room about 280 pt a line.
# $device: this computer’s name as the account knows it.
# $email: the account’s e-mail address.
chat-confirm-sign-out-body-device-email = คอมพิวเตอร์​เครื่อง​นี้ ({ $device }) ลง​ชื่อ​เข้า​ใช้​เป็น { $email } การ​ออก​จาก​ระบบ​จะ​ลบ​การ​ลง​ชื่อ​เข้า​ใช้​ออก​จาก​เครื่อง​นี้​และ​จาก @WEB_DOMAIN@ ลง​ชื่อ​เข้า​ใช้​จะ​นำ​กลับ​มา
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
viewer-title-measured = วัด​ที่​นี่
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


## The chat: one line per thing the agent did (a full line of the chat, wraps)


## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)


## The chat: notes (a full line of the chat, wraps)


## The chat: how a turn ended without an answer (a full line of the chat, wraps)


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
