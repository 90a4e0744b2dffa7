# Окно чата Parvel: сообщения на русском языке.
#
# Правила для будущих переводчиков:
#  - обращение на «вы», со строчной буквы; тон простой и вежливый;
#  - без буквы «е» с двумя точками: всегда пишем «е»;
#  - «Parvel» — название продукта: не переводится и не склоняется
#    («в Parvel», «шаги Parvel»; при необходимости — «программа Parvel»);
#  - термины — из русской версии Lightroom Classic (Журнал, виртуальная
#    копия, профиль, маска, кадрирование, каталог, коллекция, экспорт…);
#  - кавычки «…», апостроф ’, многоточие …, › между уровнями меню,
#    · между числами в строке; неразрывный пробел — только U+00A0;
#  - множественное число: one, few, many и *other (как few).
# Те же сообщения, в том же порядке и под теми же комментариями разделов,
# что и в английском каталоге; переменные и ключи выбора по словам — как в
# английском. Маркер домена сайта (между двумя знаками @) не меняется.

## Settings › General › Language

settings-general-language = Язык
settings-general-language-caption = Окно следует языку Lightroom, если вы не выберете другой.
settings-general-language-automatic = Автоматически — { $language }
settings-general-language-menu = Язык окна

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear

header-settings = Настройки
header-settings-tip-mac = Настройки (⌘,)
header-settings-tip-other = Настройки (Ctrl+,)
header-settings-tip-look = { $settings }: проверьте раздел «{ $page }»
header-settings-tip-looks = { $settings }: проверьте разделы «{ $first }» и «{ $second }»
header-new-chat = Новый чат
header-new-chat-tip = Начать новый чат о фото, выбранном в Lightroom
header-revert = Откатить
header-revert-tip = Откатить все шаги Parvel на этом фото
header-undo = Отменить
header-undo-tip = Отменить последний шаг Parvel
header-no-photo = Нет фото
header-virtual-copy = виртуальная копия
header-taken = снято { $date }
header-photo-id = фото { $id }
header-connected = Подключено к Lightroom Classic
header-connected-short = Подключено
header-no-photo-selected = Подключено, в Lightroom не выбрано фото
header-no-photo-selected-short = Фото не выбрано
header-connecting = Подключение к Lightroom Classic…
header-connecting-short = Подключение…
header-not-connected = Нет подключения к Lightroom Classic
header-not-connected-short = Не подключено

## Banners above the message box

chat-switch-pending = { $photo } откроется, когда этот ответ будет готов.
chat-switch-pending-photo = Фото { $id }
chat-signed-out-why = { $why } Кнопка «Войти» откроет @WEB_DOMAIN@ в браузере.
chat-signed-out = Вход на этом компьютере не выполнен. Кнопка «Войти» откроет @WEB_DOMAIN@ в браузере.
chat-sign-in = Войти
chat-sign-up = Регистрация
chat-sign-up-tip = Открывает страницу регистрации @WEB_DOMAIN@ в браузере
chat-sign-in-asking = Запрашиваем код для входа…
chat-sign-in-open = Откройте { $page } в браузере и введите этот код:
chat-page-open = Откройте { $page } в браузере.
chat-sign-in-opened = Браузер открыл { $site }. Убедитесь, что там показан этот код, и подтвердите вход:
chat-sign-in-waiting = Ждем подтверждения…
chat-sign-in-open-again = Открыть снова
chat-cancel = Отмена
chat-unreachable = Нет связи с Parvel. Повторяем попытку…
chat-ok = ОК
chat-update-available = Доступна версия Parvel { $version }.
chat-not-now = Не сейчас
chat-download = Скачать
chat-download-tip = Открывает страницу загрузки @WEB_DOMAIN@ в браузере
chat-plugin-behind = Внешний модуль Parvel в Lightroom старее этого окна. Перезапустите Lightroom, чтобы завершить обновление Parvel.
chat-updating = Обновление Parvel…
chat-updating-reopens = Parvel откроется сам, когда новая версия будет установлена.
chat-picking = Идет отметка точек в окне выбора точек.
chat-picking-count =
    { $n ->
        [one] Идет отметка точек в окне выбора: пока { $n } точка.
        [few] Идет отметка точек в окне выбора: пока { $n } точки.
        [many] Идет отметка точек в окне выбора: пока { $n } точек.
       *[other] Идет отметка точек в окне выбора: пока { $n } точки.
    }
chat-picking-show = Показать
chat-picking-show-tip = Вывести окно выбора точек на передний план
chat-picking-cancel-tip = Закрыть окно выбора и вернуть точки как были
chat-picking-done = Готово
chat-picking-done-tip = Сохранить эти точки для следующего сообщения

## Mark points, at the left under the message box

chat-points-mark = Отметить точки
chat-points-waiting =
    { $n ->
        [one] { $n } отмеченная точка уйдет со следующим сообщением
        [few] { $n } отмеченные точки уйдут со следующим сообщением
        [many] { $n } отмеченных точек уйдут со следующим сообщением
       *[other] { $n } отмеченной точки уйдут со следующим сообщением
    }
chat-points-waiting-short =
    { $n ->
        [one] { $n } отмеченная точка
        [few] { $n } отмеченные точки
        [many] { $n } отмеченных точек
       *[other] { $n } отмеченной точки
    }
chat-points-remove = Убрать отмеченные точки

## The empty chat: Parvel’s hello and things to try

chat-welcome-hello = Здравствуйте, я Parvel. Расскажите, каким вы хотите видеть это фото, и я внесу изменения в Lightroom прямо у вас на глазах.
chat-welcome-abilities = Я умею работать со светом и цветом, кадрировать и выравнивать, создавать маски неба, объекта или глаз человека, делать снимок черно-белым или пробовать другой профиль. Не знаете, с чего начать? Спросите, что я предлагаю изменить. Каждое изменение — это шаг на панели «Журнал» Lightroom, и кнопка «Отменить» его отменяет.
chat-welcome-try = Попробуйте:
chat-suggestion-brighter = Сделайте фото светлее и немного теплее
chat-suggestion-sky = Сделайте синеву неба глубже
chat-suggestion-subject = Выделите объект на фоне
chat-suggestion-straighten = Выровняйте фото и кадрируйте чуть плотнее
chat-suggestion-black-and-white = Попробуйте черно-белый вариант
chat-suggestion-what-would-you-change = Что бы вы изменили в этом фото?
chat-welcome-tip = Совет: щелкните изображение в чате, чтобы увидеть его крупно, и отметьте на нем точки, чтобы спросить об их цвете.

## The strength slider under Parvel’s latest edit

chat-strength = Сила
chat-strength-less = Меньше
chat-strength-more = Больше
chat-strength-tip = Сила правки «{ $edit }»: настройте по вкусу — без сообщения и без кредитов

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover

chat-feedback-good = Хороший ответ
chat-feedback-bad = Плохой ответ
chat-feedback-thanks = Спасибо за отзыв
chat-feedback-text-hint = Что пошло не так? (необязательно)
chat-feedback-send = Отправить
chat-feedback-close = Закрыть

## The message box

chat-hint-signed-out = Войдите, чтобы общаться с Parvel
chat-hint = Попросите Parvel обработать это фото или спросите о нем
chat-hint-waiting = Ожидание фото…
chat-send = Отправить
chat-stop = Стоп

## Errors in the chat

chat-error-updating-itself = Эту версию Parvel нужно обновить. Обновление идет, и окно скоро откроется снова.
chat-error-get-credits = Получить кредиты
chat-error-buy-credits = Купить кредиты
chat-error-try-again = Повторить

## Pictures in the chat

chat-thumb-tip = Щелкните, чтобы увидеть крупно
chat-image-missing = (изображение недоступно)
chat-crop-whole = Все изображение, текущее кадрирование обведено
chat-crop-proposal = Предлагаемое кадрирование (не применено)

## Questions (a dialog over the chat)

chat-confirm-revert-title = Откатить все шаги Parvel?
chat-confirm-revert-body =
    { $steps ->
        [one] Фото вернется к виду до первого шага Parvel ({ $steps } шаг). Панель «Журнал» в Lightroom сохранит запись.
        [few] Фото вернется к виду до первого шага Parvel ({ $steps } шага). Панель «Журнал» в Lightroom сохранит запись.
        [many] Фото вернется к виду до первого шага Parvel ({ $steps } шагов). Панель «Журнал» в Lightroom сохранит запись.
       *[other] Фото вернется к виду до первого шага Parvel ({ $steps } шага). Панель «Журнал» в Lightroom сохранит запись.
    }
chat-confirm-revert = Откатить
chat-confirm-revert-anyway-title = Все равно откатить?
chat-confirm-undo-anyway-title = Все равно отменить?
chat-confirm-changed-by-hand = После последнего шага Parvel фото изменили вручную ({ $settings }). Если продолжить, это изменение будет потеряно.
chat-confirm-revert-anyway = Все равно откатить
chat-confirm-undo-anyway = Все равно отменить
chat-confirm-sign-out-title = Выйти?
chat-confirm-sign-out-shared = На этом компьютере выполнен вход с общим токеном. Выход удалит его с компьютера; кнопка «Войти» вернет его.
chat-confirm-sign-out-body = На этом компьютере выполнен вход. Выход удалит вход с этого компьютера и с @WEB_DOMAIN@; кнопка «Войти» вернет его.
chat-confirm-sign-out-body-device = На этом компьютере ({ $device }) выполнен вход. Выход удалит вход с этого компьютера и с @WEB_DOMAIN@; кнопка «Войти» вернет его.
chat-confirm-sign-out-body-email = На этом компьютере выполнен вход как { $email }. Выход удалит вход с этого компьютера и с @WEB_DOMAIN@; кнопка «Войти» вернет его.
chat-confirm-sign-out-body-device-email = На этом компьютере ({ $device }) выполнен вход как { $email }. Выход удалит вход с этого компьютера и с @WEB_DOMAIN@; кнопка «Войти» вернет его.
chat-confirm-sign-out = Выйти
chat-confirm-cancel = Отмена

## The large view: an image of the chat open large

viewer-title-with-message = Изображение, отправленное с вашим сообщением
viewer-title-with-search = Изображение, отправленное с вашим поиском
viewer-title-your-points = Ваши точки
viewer-title-measured = Здесь измерено
viewer-title-mark-points = Отметка точек
viewer-title-close-up = Крупный план { $n }
viewer-title-image = Изображение
viewer-back = Назад
viewer-back-tip = Назад в чат (Esc)
viewer-mark-points = Отметить точки
viewer-mark-points-tip = Отметьте точки на этом изображении, чтобы спросить об их цвете
viewer-image = Изображение
viewer-image-not-loaded = Не удалось загрузить изображение.
viewer-overview = Обзор всего изображения
viewer-zoom-fit = Вписать
viewer-zoom-fit-tip = Показать изображение целиком (Z или ⌘0 / Ctrl+0)
viewer-zoom-1-tip = Один пиксель изображения на экранную точку, как его измеряет агент (Z)
viewer-zoom-2-tip = Две экранные точки на пиксель
viewer-zoom-4-tip = Четыре экранные точки на пиксель, самый крупный масштаб

## The point picker (the large view with a list of points)

picker-cancel = Отмена
picker-cancel-tip = Вернуть точки как были (Esc)
picker-done = Готово
picker-done-tip = Сохранить эти точки для следующего сообщения (Return)
picker-clear-all = Убрать все
picker-clear-all-tip = Убрать все точки
picker-guidance-first =
    { $max ->
        [one] Щелкните фото, чтобы отметить до { $max } точки.
        [few] Щелкните фото, чтобы отметить до { $max } точек.
        [many] Щелкните фото, чтобы отметить до { $max } точек.
       *[other] Щелкните фото, чтобы отметить до { $max } точки.
    }
picker-guidance-first-short = Щелкните фото, чтобы отметить точки.
picker-count =
    { $max ->
        [one] { $n } из { $max } точки.
        [few] { $n } из { $max } точек.
        [many] { $n } из { $max } точек.
       *[other] { $n } из { $max } точки.
    }
picker-guidance-add = { $count } Щелкните фото, чтобы добавить точку; перетащите точку, чтобы сдвинуть, щелкните, чтобы убрать.
picker-guidance-add-move = { $count } Щелчок добавляет, перетаскивание сдвигает точку.
picker-guidance-add-short = { $count } Щелчок добавляет, щелчок по точке убирает.
picker-guidance-full = { $count } Перетащите точку, чтобы сдвинуть, щелкните, чтобы убрать.
picker-guidance-full-short = { $count } Щелкните точку, чтобы убрать.
picker-empty = Здесь появятся их значения. Кнопка «Готово» сохранит точки для следующего сообщения.
picker-replaces =
    { $n ->
        [one] Точки, отмеченные здесь, заменят { $n } точку, ожидающую на другом изображении.
        [few] Точки, отмеченные здесь, заменят { $n } точки, ожидающие на другом изображении.
        [many] Точки, отмеченные здесь, заменят { $n } точек, ожидающих на другом изображении.
       *[other] Точки, отмеченные здесь, заменят { $n } точки, ожидающие на другом изображении.
    }
picker-no-reading = Нет значений: изображение не удалось прочитать
picker-remove-point = Убрать точку { $n }

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)

reading-line = { $label }: L { $l } a { $a } b { $b }, sRGB { $red } { $green } { $blue }
reading-line-flagged = { $reading } ({ $flags })
reading-flag-uneven = неравномерно
reading-flag-clipped = обрезано
reading-flag-beyond-srgb = вне sRGB
reading-flag-separator = { ", " }
reading-flags = ({ $flags })
reading-column-l = L
reading-column-a = a
reading-column-b = b
reading-column-srgb = sRGB
reading-point = точка { $n }
reading-here = здесь
reading-measured = Измерено: { $spots }
reading-your-points = Ваши: { $spots }
reading-spot-separator = { "; " }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)

status-reading-photo = Чтение фото
status-unchanged = Без изменений с последнего рендеринга; рендеринг не нужен
status-rendering = Рендеринг фото
status-preview-out-of-date = Просмотр Lightroom устарел; отправлен как есть
status-no-preview = У Lightroom нет просмотра этого фото; ничего не отправлено
status-rendering-full-size-again = Снова рендеринг фото в полном размере, чтобы рассмотреть ближе
status-rendered = Рендеринг { $width }x{ $height }, источник: { $source }, за { $seconds } с
status-rendered-converted = Рендеринг { $width }x{ $height }, источник: { $source }, за { $seconds } с, { $colour }
status-rendered-from-preview = просмотр ({ $width }x{ $height })
status-rendered-from-export = экспорт
status-rendered-from-export-because = экспорт (просмотр: { $why })
status-rendered-colour = преобразовано в sRGB из { $profile }
status-computing-ai-selection = Lightroom вычисляет выделение с ИИ
status-rendering-to-measure = Рендеринг фото для измерения
status-rendering-to-compare = Рендеринг фото для сравнения
status-rendering-full-size = Рендеринг фото в полном размере
status-crop-drawn = Кадрирование нарисовано на предыдущем изображении: { $path }
catalog-searching = Поиск в каталоге…
catalog-going-back = Возврат к фото, показанным до поиска…

## The chat: one line per thing the agent did (a full line of the chat, wraps)

step-applied = Применено: { $name } ({ $changes })
step-applied-unlisted = Применено: { $name }
step-changes-separator = { ", " }
step-not-applied = Не применено: { $why }
step-not-measured = Не измерено: { $why }
step-profile-groups = Просмотрены группы профилей
step-profiles = Поиск профилей по запросу «{ $query }»
step-searched-nothing = Поиск в каталоге: ничего не найдено
step-searched-shown =
    { $n ->
        [one] Поиск в каталоге: { $n } фото, показано в коллекции «{ $collection }»
        [few] Поиск в каталоге: { $n } фото, показаны в коллекции «{ $collection }»
        [many] Поиск в каталоге: { $n } фото, показаны в коллекции «{ $collection }»
       *[other] Поиск в каталоге: { $n } фото, показаны в коллекции «{ $collection }»
    }
step-searched-not-shown =
    { $n ->
        [one] Поиск в каталоге: { $n } фото, не показано
        [few] Поиск в каталоге: { $n } фото, не показаны
        [many] Поиск в каталоге: { $n } фото, не показаны
       *[other] Поиск в каталоге: { $n } фото, не показаны
    }
step-searched = Выполнен поиск в каталоге
step-returned = Возврат к тому, что Lightroom показывал до поиска
step-described-search-off = Поиск фото выключен: описание не прочитано
step-described-needs-purchase = Поиск фото станет доступен после покупки кредитов: описание не прочитано
step-described-needs-plan = Поиск фото входит в тарифный план: описание не прочитано
step-described-this = Прочитано описание этого фото из поиска фото
step-described-photo = Прочитано описание фото { $id } из поиска фото
step-not-described-this = У поиска фото еще нет описания этого фото
step-not-described-photo = У поиска фото еще нет описания фото { $id }
step-described = Прочитано описание из поиска фото
step-looked-up = Поиск «{ $query }» в справке Lightroom
step-looked-up-nothing = Поиск «{ $query }» в справке Lightroom: ничего не найдено
step-compared = Фото сравнено с оригиналом до первой правки Parvel
step-nothing-to-compare = Не с чем сравнивать: правок Parvel на фото нет
step-looked-closer = Рассмотрено ближе: { $view }
step-looked-closer-two = Рассмотрено ближе: { $first } и { $second }
step-looked-closer-separator = { " и " }
step-level = Измерены прямые линии: { $lines }
step-level-none = Измерены прямые линии: ни одной не найдено
step-level-separator = { "; " }
step-level-colour =
    { $colour ->
        [red] красная
        [yellow] желтая
        [cyan] голубая
        [magenta] пурпурная
        [lime] салатовая
        [orange] оранжевая
       *[white] белая
    }
step-level-is-level = { $colour } линия горизонтальна
step-level-is-plumb = { $colour } линия вертикальна
step-level-falls = { $colour } линия опускается вправо на { $degrees }°
step-level-rises = { $colour } линия поднимается вправо на { $degrees }°
step-level-leans-right = { $colour } линия наклонена вправо на { $degrees }°
step-level-leans-left = { $colour } линия наклонена влево на { $degrees }°

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)

caption-with-your-message = С вашим сообщением
caption-sent-with-search = Отправлено с вашим поиском
caption-after = После «{ $name }»
caption-after-an-apply = После применения правки
caption-original = До первой правки Parvel
caption-now = Сейчас
caption-closer = «{ $label }» при { $zoom } %
caption-level = Измеренные прямые линии; рядом с каждой — пунктирная горизонталь или вертикаль
caption-after-undo = После отмены
caption-after-revert = После отката
caption-photo-now = Фото сейчас

## The chat: notes (a full line of the chat, wraps)

note-undid = Отменено: { $names }.
note-undid-name = «{ $name }»
note-names-separator = { ", " }
note-reverted = Выполнен откат всех шагов Parvel ({ $names }).
note-switched = Этот чат переключен на { $photo }.
note-not-saving-disk-full = Диск заполнен, поэтому этот чат не сохраняется. Обработка продолжается; освободите место, чтобы сохранять следующие чаты.
note-not-saving = Этот чат не удается сохранить, и в следующий раз его здесь не будет. Обработка продолжается.
note-undo-not-saved-disk-full = Диск заполнен, поэтому Parvel не может сохранить отмену этой правки и не стал ее применять. Освободите место и повторите попытку.
note-undo-not-saved = Parvel не удалось сохранить отмену этой правки, поэтому она не применена. Повторите попытку.
note-journal-damaged = История отмен Parvel для этого фото была повреждена и сброшена. На панели «Журнал» в Lightroom по-прежнему есть все шаги.
note-hand-edit = После этой правки вы изменили фото в Lightroom, поэтому ее силу здесь изменить нельзя.
note-render-stale = Просмотр этого фото в Lightroom устарел, поэтому Parvel выполняет точный рендеринг, и каждый раз в «Журнал» добавляется шаг «Экспорт». Чтобы это исправить, выберите в Lightroom другое фото, а затем снова это.
note-preview-blank = Просмотр этого фото в Lightroom пуст, поэтому Parvel выполняет рендеринг сам, и каждый раз в «Журнал» добавляется шаг «Экспорт». Чтобы исправить просмотр, выберите «Библиотека › Просмотры › Создать стандартные просмотры» в модуле «Библиотека».
note-low-disk-renders = Диск «{ $drive }» почти заполнен (свободно { $free }). Lightroom не сможет создавать просмотры ваших фото, пока не появится место: освободите его.
note-low-disk = Диск «{ $drive }» почти заполнен (свободно { $free }). Lightroom нужно место для просмотров ваших фото: освободите его перед обработкой.
disk-size-megabytes = { $size } МБ
disk-size-gigabytes = { $size } ГБ
note-analysis-kept =
    Lightroom сохранил данные анализа для { $what ->
        [upright] Upright
        [lens-profile] профиля объектива
       *[both] Upright и профиля объектива
    } на этом фото (их нельзя удалить извне Lightroom); параметр снова выключен, и изображение не изменилось — это проверено по рендерингу, сделанному до того.
note-ai-elsewhere = При вычислении этой маски Lightroom обновил и другие результаты ИИ на фото: { $results }.
note-ai-elsewhere-separator = { "; " }
note-points-unmeasured =
    { $n ->
        [one] { $n } отмеченная точка не отправлена: ее не удалось измерить ({ $error }). Поставьте ее снова на последнем изображении.
        [few] { $n } отмеченные точки не отправлены: их не удалось измерить ({ $error }). Поставьте их снова на последнем изображении.
        [many] { $n } отмеченных точек не отправлены: их не удалось измерить ({ $error }). Поставьте их снова на последнем изображении.
       *[other] { $n } отмеченной точки не отправлены: их не удалось измерить ({ $error }). Поставьте их снова на последнем изображении.
    }
note-points-image-too-old =
    { $n ->
        [one] { $n } отмеченная точка не отправлена: изображение, на котором она стоит, слишком старое, чтобы проверить, что она указывает на то же место. Поставьте ее снова на последнем изображении.
        [few] { $n } отмеченные точки не отправлены: изображение, на котором они стоят, слишком старое, чтобы проверить, что они указывают на те же места. Поставьте их снова на последнем изображении.
        [many] { $n } отмеченных точек не отправлены: изображение, на котором они стоят, слишком старое, чтобы проверить, что они указывают на те же места. Поставьте их снова на последнем изображении.
       *[other] { $n } отмеченной точки не отправлены: изображение, на котором они стоят, слишком старое, чтобы проверить, что они указывают на те же места. Поставьте их снова на последнем изображении.
    }
note-points-framing-changed =
    { $n ->
        [one] { $n } отмеченная точка не отправлена: с момента создания изображения, на котором она стоит, кадр фото изменился (кадрирование, трансформирование или ориентация). Поставьте ее снова на последнем изображении.
        [few] { $n } отмеченные точки не отправлены: с момента создания изображения, на котором они стоят, кадр фото изменился (кадрирование, трансформирование или ориентация). Поставьте их снова на последнем изображении.
        [many] { $n } отмеченных точек не отправлены: с момента создания изображения, на котором они стоят, кадр фото изменился (кадрирование, трансформирование или ориентация). Поставьте их снова на последнем изображении.
       *[other] { $n } отмеченной точки не отправлены: с момента создания изображения, на котором они стоят, кадр фото изменился (кадрирование, трансформирование или ориентация). Поставьте их снова на последнем изображении.
    }

## The chat: how a turn ended without an answer (a full line of the chat, wraps)

ended-call-cap = Остановлено: одно сообщение может включать лишь ограниченное число шагов. Отправьте еще одно, чтобы продолжить.
ended-cancelled = Остановлено.
ended-refused = Parvel не может с этим помочь: { $explanation }
ended-refused-plain = Parvel не может помочь с этим запросом.
ended-truncated = Ответ оборвался, не завершившись. Повторите попытку или просите меньше за раз.
ended-server-failed = Остановлено: что-то пошло не так.
ended-failed = Остановлено: { $why }
ended-out-of-credits = Остановлено: у вас закончились кредиты.
ended-out-of-credits-buy = Остановлено: у вас закончились кредиты. Купить кредиты можно на { $url }
ended-paused-limit-buy = Остановлено: автопополнение достигло лимита этого месяца. Купить кредиты можно на { $url }
ended-card-declined-buy = Остановлено: ваша карта отклонена, кредиты не зачислены. Купить кредиты можно на { $url }
ended-reload-pending = Остановлено: кредиты уже зачисляются; повторите попытку через минуту.
ended-out-of-credits-plan = Остановлено: у вас закончились кредиты. Выберите или повысьте тарифный план на { $url }

### Errors, the account, credits and billing.

## Errors: a red row in the chat (with Try again where it helps), or the line under the header when Lightroom cannot be reached. Whole sentences; the row wraps

error-ai-update-pending = У Lightroom нет пригодного просмотра этого фото, а точный рендеринг заставит его сначала попросить обновить правки ИИ на фото. Обновите их вращающимися стрелками в конце панели инструментов модуля «Коррекции» или выберите в Lightroom другое фото, а затем снова это, и повторите попытку.
error-unreachable = Сейчас нет связи с Parvel. Проверьте подключение к интернету и повторите попытку.
error-server-slow = Parvel не ответил вовремя. Проверьте подключение к интернету и повторите попытку.
error-call-in-progress = Parvel еще завершает ваш предыдущий запрос. Повторите попытку через минуту.
error-unsupported-client = Эту версию Parvel нужно обновить.
error-out-of-credits = У вас закончились кредиты. Выберите или повысьте тарифный план на @WEB_DOMAIN@ и повторите попытку.
error-not-signed-in = Вход на этом компьютере не выполнен. Войдите и повторите попытку.
error-busy = Parvel сейчас занят. Повторите попытку через минуту.
error-sign-in-unchecked = Parvel не удалось сейчас проверить ваш вход. Повторите попытку через минуту.
error-cannot-take = Parvel не смог принять этот запрос. Начните новый чат или просите меньше за раз.
error-server-failed = На стороне Parvel что-то пошло не так. Повторите попытку через минуту.
error-crashed = В Parvel что-то пошло не так. Повторите попытку или начните новый чат.
error-disk-full = Диск заполнен. Освободите место и повторите попытку.
error-low-disk = Диск «{ $drive }» почти заполнен (свободно { $free }). Lightroom не сможет создавать просмотры ваших фото, пока не появится место: освободите его и повторите попытку.
error-window-behind = Эта версия Parvel старее своего внешнего модуля в Lightroom, и ее нужно обновить.
error-restart-lightroom = Перезапустите Lightroom, чтобы завершить обновление Parvel.
error-no-bridge = Lightroom Classic не запущен, или внешний модуль Parvel не включен.
error-not-answering = Внешний модуль Parvel в Lightroom не отвечает. Если Lightroom занят, подождите; иначе перезагрузите модуль («Файл › Менеджер внешних модулей»).
error-no-target-photo = В Lightroom не выбрано фото. Выберите фото и повторите попытку.
error-could-not-read = Не удалось прочитать фото. Убедитесь, что Lightroom Classic запущен, фото выбрано и открыт модуль «Коррекции».
error-original-missing = Lightroom не находит исходный файл этого фото, поэтому Parvel не может его видеть и обрабатывать. Если файл на неподключенном диске, подключите диск или создайте смарт-просмотр («Библиотека › Просмотры › Создать смарт-просмотры»), чтобы работать без оригинала.
error-lightroom = Lightroom не смог выполнить запрос: { $detail }
error-other = Что-то пошло не так: { $detail }
error-stale-image = Изображение этого фото в Lightroom устарело, и Parvel не смог выполнить точный рендеринг. Выберите в Lightroom другое фото, затем снова это, и повторите попытку.
error-stale-image-ai = Изображение этого фото в Lightroom устарело, а точный рендеринг заставит Lightroom сначала попросить обновить правки ИИ на фото. Выберите в Lightroom другое фото, затем снова это, и повторите попытку. Обновление правок ИИ (вращающиеся стрелки в конце панели инструментов модуля «Коррекции») тоже позволит Parvel выполнить точный рендеринг.
error-other-photo = В Lightroom открыт другой каталог, и фото этого чата в нем нет. Выберите фото, чтобы продолжить.
error-updating-itself = Parvel обновляется и скоро откроется снова.
error-needs-update = Эту версию Parvel нужно обновить. Кнопка «Скачать» откроет @WEB_DOMAIN@, где можно получить последнюю версию.
error-signed-out-by-server = Сервер Parvel завершил сеанс на этом компьютере.
error-snapshot-failed = Не удалось получить изображение фото для отметки точек. { $error }
error-strength-failed = Не удалось изменить силу: { $error }
error-undo-failed = Не удалось отменить: { $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)

state-waiting = Ожидание Parvel… { $seconds } с
state-opening = Открытие фото…
state-restoring = Восстановление фото…
state-rendering = Получение фото из Lightroom…
state-stopping = Остановка…
state-starting = Запуск…
state-thinking = Думает…
state-writing = Пишет ответ…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own

state-server-tag-dev-host = Разраб. · { $host }
state-server-tag-dev = Разр.
state-server-tag-dev-tip = Сборка для разработки: настройки в «{ $folder }», сервер { $server }
state-server-tag-other-tip = Сервер { $server }, не собственный сервер сборки ({ $default })

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)

credits-footer-dollars = { $dollars } в этом окне
credits-footer-spent = Кредитов в этом окне: { $spent }
credits-footer-used = Потрачено: { $spent }
credits-footer-spent-left = В этом окне: { $spent } · осталось { $left }
credits-footer-left = Осталось кредитов: { $left }
credits-footer-balance = Кредиты: { $left }

## The footer credits’ tooltip

credits-tip-auto-reload = Автопополнение: { $auto_reload }.
credits-tip-plan-until = План { $plan }. Кредиты этого месяца действуют до { $day }.
credits-tip-plan = План { $plan }.
credits-tip-no-plan-until = Тарифного плана пока нет: выберите его на { $site }. Кредиты этого месяца действуют до { $day }.
credits-tip-no-plan = Тарифного плана пока нет: выберите его на { $site }.

## Settings › Account: the account’s facts, label and value (labels about 14 characters)

account-row-signed-in = Вход
account-row-email = Эл. почта
account-row-device = Устройство
account-row-plan = План
account-row-credits = Кредиты
account-row-auto-reload = Автопополнение
account-row-month-ends = Конец месяца
account-row-version = Версия
account-shared-token = с общим токеном (без учетной записи)
account-plan-none = Пока нет
account-credits-left = осталось { $credits }

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)

account-signed-in-just-now = только что
account-signed-in-minutes =
    { $n ->
        [one] { $n } минуту назад
        [few] { $n } минуты назад
        [many] { $n } минут назад
       *[other] { $n } минуты назад
    }
account-signed-in-hours =
    { $n ->
        [one] { $n } час назад
        [few] { $n } часа назад
        [many] { $n } часов назад
       *[other] { $n } часа назад
    }
account-signed-in-days =
    { $n ->
        [one] { $n } день назад
        [few] { $n } дня назад
        [many] { $n } дней назад
       *[other] { $n } дня назад
    }
account-signed-in-on = { $day }

## Notes about signing in and out, above the message box until dismissed

account-signed-in = Вход выполнен.
account-signed-in-as = Вход выполнен как { $email }.
account-signed-in-warning = Вход выполнен. { $warning }
account-signed-in-as-warning = Вход выполнен как { $email }. { $warning }
account-not-saved = Не удалось сохранить вход ({ $error }); он действует, пока Parvel не закроется.
account-nowhere-to-save = Не удалось сохранить вход (у Parvel здесь нет папки настроек); он действует, пока Parvel не закроется.
account-server-refuses = Сервер Parvel ({ $server }) не принимает вход с { $web }.
account-not-removed = Не удалось удалить вход из { $error }.
account-sign-in-unreachable = Нет связи с @WEB_DOMAIN@ ({ $why }).
account-sign-in-expired = Срок действия кода входа истек до подтверждения. Войдите снова, чтобы получить новый код.
account-sign-in-denied = Вход не подтвержден.
account-sign-in-invalid = Код входа не принят. Войдите снова, чтобы получить новый код.
account-sign-in-too-many =
    С этого адреса запрошено слишком много кодов входа; повторите попытку через { $minutes ->
        [one] { $minutes } минуту
        [few] { $minutes } минуты
        [many] { $minutes } минут
       *[other] { $minutes } минуты
    }.
account-sign-in-too-many-later = С этого адреса запрошено слишком много кодов входа; повторите попытку позже.
account-sign-in-failed = Вход не удался: { $why }.
account-sign-in-cancelled = Вход отменен.
account-site-unreachable = нет связи с веб-сайтом
account-not-revoked = Вход не отозван на @WEB_DOMAIN@ ({ $why }): он действует, пока вы не выйдете с этого компьютера на странице { $page }.
account-signed-out-problems = Выход здесь выполнен. { $problems }

## Money and credit packs (credits bought in packs, with auto-reload)

billing-money-cents = { $dollars }
billing-auto-reload-on = Вкл.: { $reload }, когда кредитов меньше { $threshold }; в этом месяце { $reloaded } из { $limit }
billing-auto-reload-paused = Приостановлено: достигнут лимит месяца { $limit }
billing-auto-reload-declined = Карта отклонена
billing-auto-reload-off = Выкл.

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words

billing-out-of-credits = У вас закончились кредиты.
billing-limit-reached-amount = Автопополнение достигло лимита этого месяца ({ $limit }).
billing-limit-reached = Автопополнение достигло лимита этого месяца.
billing-card-declined = Ваша карта отклонена, поэтому кредиты не зачислены.
billing-reload-pending = Кредиты уже зачисляются; повторите попытку через минуту.
billing-buy-then-try = { $sentence } Кнопка «Купить кредиты» откроет { $site }; затем повторите попытку.
billing-buy = { $sentence } Кнопка «Купить кредиты» откроет { $site }.
billing-plans-chat =
    { $plan ->
        [none] У вас закончились кредиты. Кнопка «Получить кредиты» откроет { $site }, где можно выбрать тарифный план. Затем повторите попытку.
        [plan] Кредиты этого месяца израсходованы. Кнопка «Получить кредиты» откроет { $site }, где можно сразу повысить план и получить больше. Затем повторите попытку.
       *[unknown] У вас закончились кредиты. Кнопка «Получить кредиты» откроет { $site }, где можно выбрать или повысить тарифный план. Затем повторите попытку.
    }
billing-plans-note =
    { $plan ->
        [none] У вас закончились кредиты. Кнопка «Получить кредиты» откроет { $site }, где можно выбрать тарифный план.
        [plan] Кредиты этого месяца израсходованы. Кнопка «Получить кредиты» откроет { $site }, где можно сразу повысить план и получить больше.
       *[unknown] У вас закончились кредиты. Кнопка «Получить кредиты» откроет { $site }, где можно выбрать или повысить тарифный план.
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)

billing-row-price = Цена
billing-row-catalog = Этот каталог
billing-row-credits = Ваши кредиты
billing-per-thousand = Около { $credits ->
        [one] { $credits } кредита
        [few] { $credits } кредитов
        [many] { $credits } кредитов
       *[other] { $credits } кредита
    } за { $photos } фото (примерно { $price }).
billing-catalog-not-counted = Не подсчитано: Lightroom Classic не открыт.
billing-catalog-counting = Подсчет фото…
billing-catalog-none = Фото пока нет.
billing-catalog-all-free =
    { $photos ->
        [one] { $photos } фото, полностью в пределах бесплатного индекса.
        [few] { $photos } фото, все в пределах бесплатного индекса.
        [many] { $photos } фото, все в пределах бесплатного индекса.
       *[other] { $photos } фото, все в пределах бесплатного индекса.
    }
billing-catalog-photos =
    { $photos ->
        [one] { $photos } фото.
        [few] { $photos } фото.
        [many] { $photos } фото.
       *[other] { $photos } фото.
    }
billing-catalog-beyond = { $photos } фото, из них вне бесплатного индекса: { $paid }; около { $credits ->
        [one] { $credits } кредита
        [few] { $credits } кредитов
        [many] { $credits } кредитов
       *[other] { $credits } кредита
    } (примерно { $price }).
billing-catalog-cost = { $photos } фото: около { $credits ->
        [one] { $credits } кредита
        [few] { $credits } кредитов
        [many] { $credits } кредитов
       *[other] { $credits } кредита
    } (примерно { $price }).
billing-credits-enough = { $have ->
        [one] { $have } кредит
        [few] { $have } кредита
        [many] { $have } кредитов
       *[other] { $have } кредита
    } — этого хватит на весь каталог.
billing-credits-reloads =
    { $reloads ->
        [one] { $have ->
            [one] { $have } кредит
            [few] { $have } кредита
            [many] { $have } кредитов
           *[other] { $have } кредита
        }. С автопополнением — около { $reloads } пополнения на { $reload }.
        [few] { $have ->
            [one] { $have } кредит
            [few] { $have } кредита
            [many] { $have } кредитов
           *[other] { $have } кредита
        }. С автопополнением — около { $reloads } пополнений на { $reload }.
        [many] { $have ->
            [one] { $have } кредит
            [few] { $have } кредита
            [many] { $have } кредитов
           *[other] { $have } кредита
        }. С автопополнением — около { $reloads } пополнений на { $reload }.
       *[other] { $have ->
            [one] { $have } кредит
            [few] { $have } кредита
            [many] { $have } кредитов
           *[other] { $have } кредита
        }. С автопополнением — около { $reloads } пополнения на { $reload }.
    }
billing-credits-pauses-limit =
    { $needed ->
        [one] { $have ->
            [one] { $have } кредит
            [few] { $have } кредита
            [many] { $have } кредитов
           *[other] { $have } кредита
        }. Этому каталогу нужно около { $needed } пополнения; лимит — { $limit } в месяц, поэтому индексирование остановится примерно на { $photos } фото, пока вы не возобновите автопополнение.
        [few] { $have ->
            [one] { $have } кредит
            [few] { $have } кредита
            [many] { $have } кредитов
           *[other] { $have } кредита
        }. Этому каталогу нужно около { $needed } пополнений; лимит — { $limit } в месяц, поэтому индексирование остановится примерно на { $photos } фото, пока вы не возобновите автопополнение.
        [many] { $have ->
            [one] { $have } кредит
            [few] { $have } кредита
            [many] { $have } кредитов
           *[other] { $have } кредита
        }. Этому каталогу нужно около { $needed } пополнений; лимит — { $limit } в месяц, поэтому индексирование остановится примерно на { $photos } фото, пока вы не возобновите автопополнение.
       *[other] { $have ->
            [one] { $have } кредит
            [few] { $have } кредита
            [many] { $have } кредитов
           *[other] { $have } кредита
        }. Этому каталогу нужно около { $needed } пополнения; лимит — { $limit } в месяц, поэтому индексирование остановится примерно на { $photos } фото, пока вы не возобновите автопополнение.
    }
billing-credits-pauses-left =
    { $needed ->
        [one] { $have ->
            [one] { $have } кредит
            [few] { $have } кредита
            [many] { $have } кредитов
           *[other] { $have } кредита
        }. Этому каталогу нужно около { $needed } пополнения; в этом месяце осталось еще { $left }, поэтому индексирование остановится примерно на { $photos } фото, пока вы не возобновите автопополнение.
        [few] { $have ->
            [one] { $have } кредит
            [few] { $have } кредита
            [many] { $have } кредитов
           *[other] { $have } кредита
        }. Этому каталогу нужно около { $needed } пополнений; в этом месяце осталось еще { $left }, поэтому индексирование остановится примерно на { $photos } фото, пока вы не возобновите автопополнение.
        [many] { $have ->
            [one] { $have } кредит
            [few] { $have } кредита
            [many] { $have } кредитов
           *[other] { $have } кредита
        }. Этому каталогу нужно около { $needed } пополнений; в этом месяце осталось еще { $left }, поэтому индексирование остановится примерно на { $photos } фото, пока вы не возобновите автопополнение.
       *[other] { $have ->
            [one] { $have } кредит
            [few] { $have } кредита
            [many] { $have } кредитов
           *[other] { $have } кредита
        }. Этому каталогу нужно около { $needed } пополнения; в этом месяце осталось еще { $left }, поэтому индексирование остановится примерно на { $photos } фото, пока вы не возобновите автопополнение.
    }
billing-credits-keeps = { $have ->
        [one] { $have } кредит
        [few] { $have } кредита
        [many] { $have } кредитов
       *[other] { $have } кредита
    }. Индексирование оставляет { $keep ->
        [one] { $keep } кредит
        [few] { $keep } кредита
        [many] { $keep } кредитов
       *[other] { $keep } кредита
    } для правок, поэтому продолжится, когда вы купите еще.
billing-credits-covers = { $have ->
        [one] { $have } кредит
        [few] { $have } кредита
        [many] { $have } кредитов
       *[other] { $have } кредита
    } — этого хватит примерно на { $photos } фото. Затем индексирование остановится, оставив { $keep ->
        [one] { $keep } кредит
        [few] { $keep } кредита
        [many] { $keep } кредитов
       *[other] { $keep } кредита
    } для правок, пока вы не купите еще.
billing-start-indexing = Начать индексирование
billing-start-indexing-price = Начать индексирование, примерно { $price }

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)

search-time-under-minute = меньше минуты
search-time-minutes =
    { $n ->
        [one] около { $n } минуты
        [few] около { $n } минут
        [many] около { $n } минут
       *[other] около { $n } минуты
    }
search-time-hours =
    { $n ->
        [one] около { $n } часа
        [few] около { $n } часов
        [many] около { $n } часов
       *[other] около { $n } часа
    }
search-time-days =
    { $n ->
        [one] около { $n } дня
        [few] около { $n } дней
        [many] около { $n } дней
       *[other] около { $n } дня
    }

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)

search-sentence-off = Поиск фото выключен.
search-sentence-not-signed-in = Индексирование начнется, когда на этом компьютере будет выполнен вход.
search-sentence-no-catalog = Ожидание Lightroom Classic.
search-sentence-updating = Обновление индекса после обновления Parvel. Это займет около минуты, один раз.
search-sentence-crashed = Индексирование остановлено из-за внутренней ошибки. Оно начнется снова через минуту.
search-sentence-crashed-stopped = Индексирование остановлено из-за внутренней ошибки. Оно начнется снова при следующем запуске Parvel.
search-sentence-scanning = Чтение вашего каталога. Затем начнется индексирование.
search-sentence-indexing = Индексирование в фоновом режиме.
search-sentence-up-to-date = Индекс актуален.
search-sentence-needs-plan = Приостановлено: поиск фото входит в тарифный план.
search-sentence-needs-purchase = Приостановлено: поиск фото станет доступен после покупки кредитов.
search-sentence-paused-battery = Приостановлено при работе от аккумулятора.
search-sentence-paused-agent-turn = Приостановлено, пока Parvel работает.
search-sentence-paused-point-picker = Приостановлено, пока вы отмечаете точки.
search-sentence-paused-lightroom-busy = Приостановлено, пока Lightroom занят своей работой; проверка повторяется каждые несколько минут.
search-sentence-paused-lightroom-closed = Приостановлено, пока Lightroom Classic не открыт.
search-sentence-paused-by-you = Приостановлено вами.
search-sentence-paused-server = Ненадолго приостановлено: Parvel занят.
search-sentence-paused-low-disk = Приостановлено, пока диск почти заполнен.
search-sentence-paused-lightroom-memory = Приостановлено, пока Lightroom использует много памяти (перезапуск Lightroom ее освободит).
search-sentence-paused-window-closed = Приостановлено, пока это окно закрыто.
search-sentence-free-index-used = Ваш бесплатный индекс исчерпан.
search-sentence-free-index-other-catalog = Ваш бесплатный индекс используется для другого каталога.
search-sentence-no-credits = Приостановлено: у вас закончились кредиты.
search-sentence-disk-full = Остановлено: диск заполнен. Освободите место, и индексирование продолжится само.
search-sentence-rebuilding = Индекс фото был поврежден и восстанавливается из копии Parvel.
search-sentence-credits-kept =
    { $n ->
        [one] Приостановлено: индексирование оставляет { $n } кредит для правок.
        [few] Приостановлено: индексирование оставляет { $n } кредита для правок.
        [many] Приостановлено: индексирование оставляет { $n } кредитов для правок.
       *[other] Приостановлено: индексирование оставляет { $n } кредита для правок.
    }

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)

search-waiting =
    { $n ->
        [one] { $n } фото не проиндексировано; его индексирование стоит около { $credits ->
            [one] { $credits } кредита
            [few] { $credits } кредитов
            [many] { $credits } кредитов
           *[other] { $credits } кредита
        }.
        [few] { $n } фото не проиндексированы; их индексирование стоит около { $credits ->
            [one] { $credits } кредита
            [few] { $credits } кредитов
            [many] { $credits } кредитов
           *[other] { $credits } кредита
        }.
        [many] { $n } фото не проиндексированы; их индексирование стоит около { $credits ->
            [one] { $credits } кредита
            [few] { $credits } кредитов
            [many] { $credits } кредитов
           *[other] { $credits } кредита
        }.
       *[other] { $n } фото не проиндексированы; их индексирование стоит около { $credits ->
            [one] { $credits } кредита
            [few] { $credits } кредитов
            [many] { $credits } кредитов
           *[other] { $credits } кредита
        }.
    }

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)

search-free-not-started-limit =
    { $n ->
        [one] Не начат (до { $n } фото)
        [few] Не начат (до { $n } фото)
        [many] Не начат (до { $n } фото)
       *[other] Не начат (до { $n } фото)
    }
search-free-not-started = Не начат
search-free-used-of =
    { $n ->
        [one] Использовано { $used } из { $n } фото
        [few] Использовано { $used } из { $n } фото
        [many] Использовано { $used } из { $n } фото
       *[other] Использовано { $used } из { $n } фото
    }
search-free-this-catalog = Используется для этого каталога
search-free-used = Исчерпан
search-free-other-catalog = Используется для другого каталога
search-free-none = Нет для этой учетной записи

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)

search-footer-crashed = Поиск фото остановлен из-за ошибки
search-footer-crashed-short = Поиск остановлен
search-footer-sign-in = Поиск фото: войдите для индексирования
search-footer-sign-in-short = Нужен вход
search-footer-restart = Поиск фото: перезапустите Lightroom
search-footer-restart-short = Перезапуск Lightroom
search-footer-waiting-lightroom = Поиск фото: ожидание Lightroom
search-footer-waiting-lightroom-short = Ждем Lightroom
search-footer-updating = Поиск фото: обновление индекса…
search-footer-updating-short = Обновление…
search-footer-scanning = Чтение каталога: { $seen } из { $total }
search-footer-scanning-percent = Чтение каталога: { $percent }
search-footer-scanning-short = Чтение: { $percent }
search-footer-scanning-shortest = { $percent }
search-footer-indexing = Индексирование фото: { $indexed } из { $total }
search-footer-indexing-short = Индексация: { $indexed } из { $total }
search-footer-indexing-percent = Индексация: { $percent }
search-footer-indexing-shortest = { $percent }
search-footer-waiting =
    { $n ->
        [one] Ожидается { $n } описание
        [few] Ожидаются { $n } описания
        [many] Ожидаются { $n } описаний
       *[other] Ожидаются { $n } описания
    }
search-footer-waiting-short = Ожидание: { $n }
search-footer-failed =
    { $n ->
        [one] Не удалось проиндексировать { $n } фото
        [few] Не удалось проиндексировать { $n } фото
        [many] Не удалось проиндексировать { $n } фото
       *[other] Не удалось проиндексировать { $n } фото
    }
search-footer-failed-short = Ошибок: { $n }
search-footer-paused = Индексирование приостановлено: { $reason }
search-footer-paused-short = Пауза: { $reason }
search-footer-paused-shortest = Пауза
search-footer-free-used =
    { $n ->
        [one] Бесплатный индекс исчерпан: ждет { $n } фото
        [few] Бесплатный индекс исчерпан: ждут { $n } фото
        [many] Бесплатный индекс исчерпан: ждут { $n } фото
       *[other] Бесплатный индекс исчерпан: ждут { $n } фото
    }
search-footer-free-used-short = Индекс исчерпан
search-footer-free-other-catalog = Бесплатный индекс занят другим каталогом
search-footer-free-other-catalog-short = Индекс занят
search-footer-credits-low = Индексирование приостановлено: мало кредитов
search-footer-credits-low-short = Мало кредитов
search-footer-out-of-credits = Индексирование приостановлено: нет кредитов
search-footer-out-of-credits-short = Нет кредитов
search-footer-disk-full = Индексирование остановлено: диск заполнен
search-footer-disk-full-short = Диск заполнен
search-footer-rebuilding = Восстановление индекса фото
search-footer-rebuilding-short = Восстановление

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)

search-pause-short-battery = питание от батареи
search-pause-short-agent-turn = Parvel работает
search-pause-short-point-picker = отметка точек
search-pause-short-lightroom-busy = Lightroom занят
search-pause-short-lightroom-closed = Lightroom закрыт
search-pause-short-by-you = вами
search-pause-short-server = Parvel занят
search-pause-short-low-disk = диск почти заполнен
search-pause-short-lightroom-memory = перезапустите Lightroom
search-pause-short-window-closed = окно закрыто
search-pause-short-needs-plan = нужен тарифный план
search-pause-short-needs-purchase = купите кредиты

## Photo search: the footer line’s tooltip

search-footer-tip = Поиск фото: что делает индексирование, и его настройки
search-footer-tip-words = Поиск фото: { $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)

search-list-off = Выкл.
search-list-on = Вкл.
search-list-crashed = Остановлен из-за ошибки
search-list-needs-credits = Нужны кредиты
search-list-needs-plan = Нужен тарифный план
search-list-paused = Приостановлен
search-list-waits-sign-in = Ждет входа
search-list-restart = Перезапустите Lightroom
search-list-waits-lightroom = Ждет Lightroom
search-list-updating = Обновление индекса
search-list-reading = Чтение каталога
search-list-up-to-date = Индекс актуален
search-list-indexed = Проиндексировано { $percent }
search-list-up-to-date-failed = Актуален, ошибок: { $n }
search-list-paused-battery = Пауза: от батареи
search-list-paused-low-disk = Пауза: диск почти полон
search-list-free-used = Бесплатный индекс исчерпан
search-list-free-in-use = Бесплатный индекс занят
search-list-credits-low = Мало кредитов
search-list-out-of-credits = Нет кредитов
search-list-disk-full = Диск заполнен
search-list-rebuilding = Восстановление индекса

## Settings › Photo search while off: the enable page

search-enable-sentence = Просите в чате найти любое фото в каталоге по тому, что на нем есть, например «фото серых кошек». Для этого Parvel сначала индексирует каталог.
search-enable-sent = Что отправляется
search-enable-sent-words = Небольшой просмотр каждого фото в этом каталоге.
search-enable-goes = Куда отправляется
search-enable-goes-words = На сервер Parvel, а затем поставщику ИИ, который удаляет его сразу после описания.
search-enable-kept = Что хранится
search-enable-kept-words = Описания — на нашем сервере, пока у вас есть учетная запись (каждый просмотр удаляется там сразу после описания); индекс — на этом компьютере.
search-enable-included = Включено
search-enable-included-words = Индексирование до 100 000 фото, один раз на учетную запись.
search-enable-runs = Когда работает
search-enable-runs-words = В фоновом режиме, пока открыты Lightroom Classic и это окно.
search-needs-plan-line = Поиск фото входит в тарифный план.
search-needs-purchase-line = Поиск фото станет доступен после покупки кредитов.
search-turn-on = Включить
search-turn-on-tip = Включает поиск фото и начинает индексирование этого каталога
search-start-indexing = Начать индексирование
search-start-indexing-waits-tip = Ожидание, пока фото этого каталога будут подсчитаны в Lightroom Classic
search-start-indexing-tip = Включает поиск фото и начинает индексирование этого каталога; фото сверх бесплатного индекса оплачиваются вашими кредитами
search-subscribe = Оформить подписку
search-subscribe-tip = Открывает тарифные планы на @WEB_DOMAIN@: поиск фото входит в каждый план, Basic и Pro
search-buy-credits = Купить кредиты
search-buy-credits-tip = Открывает вашу учетную запись на @WEB_DOMAIN@, где можно купить кредиты

## Settings › Photo search while on

search-switch = Поиск фото
search-switch-caption = Просите в чате найти любое фото по тому, что на нем есть.
search-switch-tip = Выключение останавливает индексирование и поиск; индекс сохраняется до повторного включения
search-this-catalog = Этот каталог
search-rendering-previews = Создание просмотров: Lightroom создает просмотры для фото, у которых их нет (это самая медленная часть).
search-runs-while = Индексирование идет, пока открыты это окно и Lightroom Classic; окно можно свернуть.
search-resume = Продолжить
search-resume-tip = Продолжить индексирование
search-pause = Пауза
search-pause-tip = Приостановить индексирование
search-row-catalog = Каталог
search-row-to-send = К отправке
search-row-being-described = Описываются
search-row-time-left = Осталось
search-catalog-photos =
    { $n ->
        [one] { $n } фото
        [few] { $n } фото
        [many] { $n } фото
       *[other] { $n } фото
    }
search-catalog-photos-videos =
    { $n ->
        [one] { $n } фото (без учета { $videos ->
            [one] { $videos } видео
            [few] { $videos } видео
            [many] { $videos } видео
           *[other] { $videos } видео
        })
        [few] { $n } фото (без учета { $videos ->
            [one] { $videos } видео
            [few] { $videos } видео
            [many] { $videos } видео
           *[other] { $videos } видео
        })
        [many] { $n } фото (без учета { $videos ->
            [one] { $videos } видео
            [few] { $videos } видео
            [many] { $videos } видео
           *[other] { $videos } видео
        })
       *[other] { $n } фото (без учета { $videos ->
            [one] { $videos } видео
            [few] { $videos } видео
            [many] { $videos } видео
           *[other] { $videos } видео
        })
    }
search-progress-reading = Чтение каталога: { $seen } из { $total }
search-progress-indexed =
    { $total ->
        [one] Проиндексировано { $indexed } из { $total } фото
        [few] Проиндексировано { $indexed } из { $total } фото
        [many] Проиндексировано { $indexed } из { $total } фото
       *[other] Проиндексировано { $indexed } из { $total } фото
    }
search-failed =
    { $n ->
        [one] Не удалось проиндексировать { $n } фото
        [few] Не удалось проиндексировать { $n } фото
        [many] Не удалось проиндексировать { $n } фото
       *[other] Не удалось проиндексировать { $n } фото
    }
search-failed-caption =
    { $n ->
        [one] Lightroom не создал просмотр, или Parvel не смог его описать. Повторная попытка — через неделю.
        [few] Lightroom не создал просмотры, или Parvel не смог их описать. Повторная попытка — через неделю.
        [many] Lightroom не создал просмотры, или Parvel не смог их описать. Повторная попытка — через неделю.
       *[other] Lightroom не создал просмотры, или Parvel не смог их описать. Повторная попытка — через неделю.
    }
search-retry = Повторить
search-retry-tip = Создать и отправить их просмотры снова прямо сейчас
search-indexing = Индексирование
search-speed = Скорость
search-speed-gentle = Щадящая
search-speed-normal = Обычная
search-speed-fast = Быстрая
search-speed-gentle-caption = Индексирует медленно, оставляя Lightroom и этому компьютеру почти все время.
search-speed-normal-caption = Индексирует в ровном темпе, пока вы работаете.
search-speed-fast-caption = Индексирует так быстро, как Lightroom создает просмотры; тем временем Lightroom может работать медленнее.
search-pause-on-battery = Пауза при питании от батареи
search-pause-on-battery-caption = Индексирование ждет, пока компьютер работает от батареи.
search-lapsed = Теперь для поиска фото нужен тарифный план. Уже проиндексированные фото сохраняются на этом компьютере; индексирование и поиск продолжатся после оформления подписки.
search-lapsed-packs = Теперь для поиска фото нужны кредиты. Уже проиндексированные фото сохраняются на этом компьютере; индексирование и поиск продолжатся после покупки кредитов.

## Settings › Photo search: indexing with credits

search-credits = Индексирование за кредиты
search-get-credits = Получить кредиты
search-get-credits-tip = Открывает вашу учетную запись на @WEB_DOMAIN@, где можно выбрать или повысить тарифный план
search-credits-caption-packs =
    Фото, которые не покрывает бесплатный индекс, индексируются за ваши кредиты: около { $credits ->
        [one] { $credits } кредита
        [few] { $credits } кредитов
        [many] { $credits } кредитов
       *[other] { $credits } кредита
    } за { $thousand } фото (примерно { $price }). Индексирование оставляет { $kept ->
        [one] { $kept } кредит
        [few] { $kept } кредита
        [many] { $kept } кредитов
       *[other] { $kept } кредита
    } для правок.
search-keep-indexing-priced = Продолжить индексирование за кредиты, примерно { $price }
search-keep-indexing-priced-tip = Индексирует за ваши кредиты фото, которые не покрывает бесплатный индекс
search-stop-indexing-credits = Остановить индексирование за кредиты
search-stop-indexing-credits-tip = Фото, которые не покрывает бесплатный индекс, будут ждать, пока вы снова не начнете индексирование за кредиты
search-keep-indexing = Продолжать индексирование за кредиты
search-keep-indexing-caption =
    Фото, которые не покрывает бесплатный индекс, индексируются за ваши кредиты: около { $credits ->
        [one] { $credits } кредита
        [few] { $credits } кредитов
        [many] { $credits } кредитов
       *[other] { $credits } кредита
    } за { $thousand } фото.
search-cents = { $dollars }

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer

settings-back = Назад
settings-back-tip = Назад ко всем настройкам (Esc)
settings-close = Закрыть
settings-close-tip-esc = Закрыть настройки (Esc)
settings-close-tip = Закрыть настройки
settings-page-list = Настройки
settings-page-general = Общие
settings-page-window = Окно
settings-page-search = Поиск фото
settings-page-account = Учетная запись
settings-footer-version = Parvel { $version }
settings-footer-quit = Выйти из Parvel
settings-footer-quit-tip = Снова открыть можно в Lightroom: «Файл › Дополнительные внешние модули › { $item }»

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)

settings-list-general-with-lightroom = Открывается с Lightroom Classic
settings-list-general-by-hand = Открывается из меню внешних модулей
settings-list-window-overlay =
    { $side ->
        [left] Поверх панелей Lightroom, слева
       *[right] Поверх панелей Lightroom, справа
    }
settings-list-window-sidecar =
    { $side ->
        [left] Рядом с Lightroom, слева
       *[right] Рядом с Lightroom, справа
    }
settings-list-window-free = Свободное окно
settings-list-account-credits = Осталось кредитов: { $credits }
settings-list-account-signed-in = Вход выполнен
settings-list-account-signing-in = Вход…
settings-list-account-checking = Проверка…
settings-list-account-unreachable = Нет связи с Parvel
settings-list-account-open = Вход не нужен
settings-list-account-signed-out = Вход не выполнен

## Settings › General

settings-general-starting = Запуск
settings-general-open-with-lightroom = Открывать вместе с Lightroom Classic
settings-general-open-with-lightroom-caption = Ждет в виде вкладки у края Lightroom, пока вы ее не щелкнете.
settings-general-open-with-lightroom-tip = Вкл.: внешний модуль откроет Parvel в виде вкладки у края Lightroom при следующем запуске Lightroom. Выкл.: Parvel открывается только командой «Файл › Дополнительные внешние модули › { $item }» в Lightroom.
settings-general-open-with-lightroom-tip-dev = Вкл.: внешний модуль для разработки откроет приложение для разработки в виде вкладки у края Lightroom при следующем запуске Lightroom. Выкл.: оно открывается только командой «Файл › Дополнительные внешние модули › { $item }» в Lightroom.
settings-general-updates = Обновления
settings-general-privacy = Конфиденциальность
settings-general-send-reports = Отправлять отчеты об ошибках
settings-general-send-reports-caption = Только что пошло не так и версию — никогда ваши фото или чаты.

## Settings › General › Updates: the two switches and the line under each

updater-check = Проверять наличие новых версий
updater-install = Устанавливать обновления автоматически
updater-switch-failed = Не удалось сохранить. Повторите попытку.
updater-install-development = Только в установленном Parvel.
updater-env-off = Здесь выключено переменной ZIV_TANDEL_UPDATE_CHECK.
updater-install-no-updater = В этой копии нет средства обновления: новые версии предлагаются здесь для загрузки.
updater-install-check-off = Требуется параметр «Проверять наличие новых версий».
updater-install-offered = Новые версии предлагаются здесь для загрузки.
updater-install-fallback = Предлагаются здесь для загрузки, пока средство обновления снова не заработает.
updater-install-os-too-old = Новейшей версии нужна более новая система, чем на этом компьютере.
updater-install-silent = Новые версии устанавливаются сами, пока окно закрыто.
updater-check-development-on = Включено для этой сборки для разработки (ZIV_TANDEL_UPDATE_CHECK=on).
updater-check-development = Сборка для разработки: она не обновляется сама.
updater-check-env-on = Здесь включено переменной ZIV_TANDEL_UPDATE_CHECK.
updater-check-on = Parvel ищет новые версии на @WEB_DOMAIN@.
updater-check-off = Parvel не будет искать новые версии.

## Settings › Account

settings-account-signed-out = Вход не выполнен
settings-account-sign-in-to-start = Войдите, чтобы начать обработку.
settings-account-sign-in = Войти
settings-account-sign-in-tip = Открывает @WEB_DOMAIN@ в браузере с кодом для подтверждения
settings-account-sign-up = Регистрация
settings-account-sign-up-tip = Открывает страницу регистрации @WEB_DOMAIN@ в браузере
settings-account-both-open = Обе кнопки открывают @WEB_DOMAIN@ в браузере.
settings-account-signing-in = Вход…
settings-account-check-code = Убедитесь, что браузер показывает { $code }, и подтвердите вход там.
settings-account-asking-code = Запрашиваем код входа у @WEB_DOMAIN@…
settings-account-cancel = Отмена
settings-account-checking = Проверка входа…
settings-account-unreachable = Сейчас нет связи с Parvel
settings-account-unreachable-retry = Повторная попытка через несколько секунд…
settings-account-open = Вход не нужен
settings-account-open-caption = Этот сервер пускает этот компьютер без учетной записи.
settings-account-signed-in = Вход выполнен
settings-account-device-since = { $device }, вход выполнен { $when }
settings-account-since = Вход выполнен { $when }
settings-account-credits = Кредиты
settings-account-credits-left = Осталось кредитов: { $credits }
settings-account-buy-credits = Купить кредиты
settings-account-buy-credits-tip = Ваша учетная запись на @WEB_DOMAIN@: покупка кредитов, настройка автопополнения и платежи
settings-account-get-credits = Получить кредиты
settings-account-get-credits-tip = Ваша учетная запись на @WEB_DOMAIN@ — выбор или повышение тарифного плана
settings-account-account = Учетная запись
settings-account-account-tip = Ваша учетная запись на @WEB_DOMAIN@: план, кредиты и платежи
settings-account-devices = Устройства
settings-account-devices-tip = Компьютеры, на которых выполнен вход в вашу учетную запись, на @WEB_DOMAIN@
settings-account-sign-out-caption = Выход удаляет этот компьютер из вашей учетной записи.
settings-account-sign-out = Выйти

## Settings › Window: where the window sits

settings-window-where = Расположение
settings-window-tile-sidecar = Рядом
settings-window-tile-overlay = Над панелями
settings-window-tile-free = Свободное
settings-window-tile-sidecar-tip = Рядом с окном Lightroom, высотой с его панели
settings-window-tile-overlay-tip = Внутри окна Lightroom, поверх столбца панелей с этой стороны
settings-window-tile-free-tip = Окно, которое вы размещаете сами
settings-window-caption = { $meaning } { $then }
settings-window-means-sidecar =
    { $side ->
        [left] Рядом с окном Lightroom, слева от него, не занимая его места.
       *[right] Рядом с окном Lightroom, справа от него, не занимая его места.
    }
settings-window-means-overlay =
    { $side ->
        [left] Закрывает левый столбец панелей Lightroom.
       *[right] Закрывает правый столбец панелей Lightroom.
    }
settings-window-means-free = Отдельное окно, которое можно переместить куда угодно.
settings-window-other-side =
    { $side ->
        [left] Рядом с окном Lightroom, слева от него: справа нет места. Перетащите внешний край, чтобы изменить ширину.
       *[right] Рядом с окном Lightroom, справа от него: слева нет места. Перетащите внешний край, чтобы изменить ширину.
    }
settings-window-drag = Перетащите внешний край, чтобы изменить ширину.
settings-window-click-collapses = Щелкните в Lightroom, и окно свернется во вкладку.
settings-window-covers-for-now = Пока оно закрывает панели Lightroom: Lightroom развернут на весь экран, или рядом с ним нет места.
settings-window-over-full-screen = Поверх панелей Lightroom, пока Lightroom развернут на весь экран.
settings-window-close-becomes-tab = Закройте его, пока Lightroom открыт, и оно станет вкладкой у края Lightroom.
settings-window-free-for-now = Пока это свободное окно.
settings-window-tab-needs-permission = Чтобы стать вкладкой у края Lightroom, нужно разрешение на универсальный доступ.
settings-window-needs-permission = Для этого нужно разрешение на универсальный доступ; до тех пор это свободное окно.
settings-window-waiting = Lightroom Classic не открыт: окно пристыкуется, когда он откроется.
settings-window-hidden = Скрыто, пока скрыто окно Lightroom.
settings-window-side = Сторона
settings-window-side-caption = С какой стороны окна Lightroom оно располагается и где ждет его вкладка.
settings-window-side-left = Слева
settings-window-side-right = Справа
settings-window-height = Высота
settings-window-height-free = Свободное окно сохраняет заданный вами размер.
settings-window-height-custom = Ваши собственные верхний и нижний края.
settings-window-height-panels = Высотой со столбец панелей Lightroom.
settings-window-height-custom-waits = Ваши собственные верхний и нижний края; меняются, пока Parvel располагается у Lightroom Classic.
settings-window-height-panels-waits = Высотой со столбец панелей Lightroom. Свою высоту можно задать, пока Parvel располагается у Lightroom Classic.
settings-window-height-choice-panels = Панели Lightroom
settings-window-height-choice-panels-short = Панели
settings-window-height-choice-panels-tip = Высотой со столбец панелей Lightroom
settings-window-height-choice-custom = Своя
settings-window-calibrate = Настроить…
settings-window-calibrate-tip = Задайте верх и низ, перетаскивая края окна
settings-window-collapse = Сворачивать при щелчке в Lightroom
settings-window-collapse-over = Esc или вкладка сворачивают окно в любой момент.
settings-window-collapse-free = Только поверх панелей. Свободное окно сворачивается клавишей Esc или кнопкой закрытия.
settings-window-collapse-beside = Только поверх панелей. Здесь окно сворачивают Esc или вкладка.

## The dock’s banners above the message box

dock-open-item = Открыть Parvel
dock-open-item-dev = Открыть Parvel Dev
dock-permission = Чтобы располагаться рядом с Lightroom Classic, Parvel нужно разрешение на универсальный доступ: включите Parvel в разделе «Системные настройки › Конфиденциальность и безопасность › Универсальный доступ». До тех пор это свободное окно.
dock-permission-open = Открыть Системные настройки
dock-permission-free = Свободное окно
dock-permission-not-now = Не сейчас
dock-permission-not-now-tip = Скрыть Parvel пока. Команда «Файл › Дополнительные внешние модули › { $item }» в Lightroom покажет его снова
dock-closed = Lightroom Classic закрыт. Parvel снова пристыкуется к нему, когда он откроется.
dock-closed-ok = ОК
dock-calibrating = Перетащите верхний и нижний края этого окна, чтобы выровнять их по панелям Lightroom.
dock-calibrating-done = Готово
dock-calibrating-reset = Сбросить
dock-calibrating-reset-tip = Снова следовать панелям Lightroom

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)

tab-collapse = Свернуть во вкладку у края Lightroom (Esc)
tab-show-working = Показать Parvel (идет работа…)
tab-show-unread = Показать Parvel (новый ответ)
tab-show = Показать Parvel
