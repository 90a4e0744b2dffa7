# Okno czatu Parvel: polskie teksty.
#
# Przetłumaczone z katalogu angielskiego, komunikat po komunikacie, w tej
# samej kolejności i pod tymi samymi komentarzami sekcji. Komentarze o
# miejscu, zmiennych i terminach Lightroom są w katalogu angielskim.
#
# Styl:
#  - Zwracamy się do użytkownika na „ty”; formy dzierżawcze i celownik
#    wielką literą (Twój, Twoja, Twoje, Tobie, Ci), pozostałe małą (ty,
#    ciebie, cię). Unikamy form zależnych od rodzaju („zmieniłeś/zmieniłaś”):
#    strona bierna lub formy bezosobowe („zdjęcie zostało zmienione”).
#  - „Parvel” i „Lightroom” się nie odmieniają („kroki wykonane przez
#    Parvel”, „w Lightroom”, „panele Lightroom”).
#  - Cudzysłowy „…”; wielokropek …; poziomy menu ›; liczby w rzędzie ·;
#    półpauza – lub pauza — ze spacjami.
#  - Spacja nierozdzielająca (U+00A0) między liczbą a jednostką (12 s, 50 %,
#    3,2 GB) i w 100 000; nigdy U+2007, U+2009, U+200A ani U+202F.
#  - Terminy z polskiego Lightroom Classic: Historia, kopia wirtualna,
#    podgląd, kadrowanie, maska, katalog, kolekcja, panele, moduł
#    Wywoływanie, moduł Biblioteka, Plik › Dodatki zewnętrznych modułów
#    plug-in.
#  - „credits” to „kredyty”, „plan” to „abonament”.
#  - Liczba mnoga: one, few, many oraz *other (ułamki, forma dopełniacza
#    liczby pojedynczej). Przy zmiennych, które nie są licznikami, szyk z
#    dwukropkiem („Kredyty: 250”) albo „około” z dopełniaczem.
#  - Krótsze formy („-short”, „-shortest”) muszą być krótsze od dłuższych.
#  - Domena strony stoi jako znacznik między dwoma znakami @; bez zmian.

## Settings › General › Language

settings-general-language = Język
settings-general-language-caption = Okno używa języka Lightroom, chyba że wybierzesz inny.
settings-general-language-automatic = Automatycznie — { $language }
settings-general-language-menu = Język okna

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear

header-settings = Ustawienia
header-settings-tip-mac = Ustawienia (⌘,)
header-settings-tip-other = Ustawienia (Ctrl+,)
header-settings-tip-look = { $settings }: { $page } wymaga uwagi
header-settings-tip-looks = { $settings }: { $first } i { $second } wymagają uwagi
header-new-chat = Nowy czat
header-new-chat-tip = Rozpocznij nowy czat o zdjęciu zaznaczonym w Lightroom
header-revert = Przywróć
header-revert-tip = Cofnij wszystkie kroki wykonane przez Parvel na tym zdjęciu
header-undo = Cofnij
header-undo-tip = Cofnij ostatni krok wykonany przez Parvel
header-no-photo = Brak zdjęcia
header-virtual-copy = kopia wirtualna
header-taken = wykonane { $date }
header-photo-id = zdjęcie { $id }
header-connected = Połączono z Lightroom Classic
header-connected-short = Połączono
header-no-photo-selected = Połączono, w Lightroom nic nie zaznaczono
header-no-photo-selected-short = Nie wybrano zdjęcia
header-connecting = Łączenie z Lightroom Classic…
header-connecting-short = Łączenie…
header-not-connected = Brak połączenia z Lightroom Classic
header-not-connected-short = Brak połączenia

## Banners above the message box

chat-switch-pending = { $photo } otworzy się po zakończeniu tej odpowiedzi.
chat-switch-pending-photo = Zdjęcie { $id }
chat-signed-out-why = { $why } „Zaloguj się” otwiera @WEB_DOMAIN@ w Twojej przeglądarce.
chat-signed-out = Ten komputer nie jest zalogowany. „Zaloguj się” otwiera @WEB_DOMAIN@ w Twojej przeglądarce.
chat-sign-in = Zaloguj się
chat-sign-up = Załóż konto
chat-sign-up-tip = Otwiera stronę rejestracji na @WEB_DOMAIN@ w Twojej przeglądarce
chat-sign-in-asking = Pobieranie kodu logowania…
chat-sign-in-open = Otwórz { $page } w przeglądarce i wpisz ten kod:
chat-page-open = Otwórz { $page } w przeglądarce.
chat-sign-in-opened = Twoja przeglądarka otworzyła { $site }. Sprawdź, czy widać tam ten kod, a potem zatwierdź:
chat-sign-in-waiting = Oczekiwanie na zatwierdzenie…
chat-sign-in-open-again = Otwórz stronę ponownie
chat-cancel = Anuluj
chat-unreachable = Nie można połączyć się z Parvel. Ponawianie…
chat-ok = OK
chat-update-available = Dostępna jest wersja Parvel { $version }.
chat-not-now = Nie teraz
chat-download = Pobierz
chat-download-tip = Otwiera stronę pobierania na @WEB_DOMAIN@ w Twojej przeglądarce
chat-plugin-behind = Wtyczka Parvel w Lightroom jest starsza niż to okno. Uruchom ponownie Lightroom, aby dokończyć aktualizację Parvel.
chat-updating = Aktualizowanie Parvel…
chat-updating-reopens = Parvel otworzy się ponownie po zainstalowaniu nowej wersji.
chat-picking = Zaznaczanie punktów w oknie wyboru punktów.
chat-picking-count =
    { $n ->
        [one] Zaznaczanie punktów w oknie wyboru punktów: na razie { $n } punkt.
        [few] Zaznaczanie punktów w oknie wyboru punktów: na razie { $n } punkty.
        [many] Zaznaczanie punktów w oknie wyboru punktów: na razie { $n } punktów.
       *[other] Zaznaczanie punktów w oknie wyboru punktów: na razie { $n } punktu.
    }
chat-picking-show = Pokaż
chat-picking-show-tip = Przenieś okno wyboru punktów na wierzch
chat-picking-cancel-tip = Zamknij okno wyboru i przywróć punkty do poprzedniego stanu
chat-picking-done = Gotowe
chat-picking-done-tip = Zachowaj te punkty dla następnej wiadomości

## Mark points, at the left under the message box

chat-points-mark = Zaznacz punkty
chat-points-waiting =
    { $n ->
        [one] { $n } zaznaczony punkt trafi do Twojej następnej wiadomości
        [few] { $n } zaznaczone punkty trafią do Twojej następnej wiadomości
        [many] { $n } zaznaczonych punktów trafi do Twojej następnej wiadomości
       *[other] { $n } zaznaczonego punktu trafi do Twojej następnej wiadomości
    }
chat-points-waiting-short =
    { $n ->
        [one] { $n } punkt
        [few] { $n } punkty
        [many] { $n } punktów
       *[other] { $n } punktu
    }
chat-points-remove = Usuń zaznaczone punkty

## The empty chat: Parvel’s hello and things to try

chat-welcome-hello = Cześć, jestem Parvel. Napisz, jak ma wyglądać to zdjęcie, a ja wprowadzę zmiany w Lightroom na Twoich oczach.
chat-welcome-abilities = Mogę popracować nad światłem i kolorem, wykadrować i wyprostować zdjęcie, zamaskować niebo, obiekt albo czyjeś oczy, przerobić je na czarno-białe lub wypróbować inny profil. Nie wiesz, od czego zacząć? Zapytaj, co bym zmienił. Każda zmiana to krok w panelu Historia w Lightroom, a „Cofnij” ją wycofuje.
chat-welcome-try = Wypróbuj:
chat-suggestion-brighter = Rozjaśnij zdjęcie i lekko je ociepl
chat-suggestion-sky = Pogłęb błękit nieba
chat-suggestion-subject = Wyeksponuj główny obiekt
chat-suggestion-straighten = Wyprostuj zdjęcie i wykadruj je nieco ciaśniej
chat-suggestion-black-and-white = Wypróbuj wersję czarno-białą
chat-suggestion-what-would-you-change = Co zmieniłbyś w tym zdjęciu?
chat-welcome-tip = Wskazówka: kliknij obraz w czacie, aby go powiększyć, i zaznacz na nim punkty, aby zapytać o ich kolor.

## The strength slider under Parvel’s latest edit

chat-strength = Siła
chat-strength-less = Mniej
chat-strength-more = Więcej
chat-strength-tip = Siła edycji „{ $edit }”: przeciągnij według uznania, bez wiadomości i bez kredytów

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover

chat-feedback-good = Dobra odpowiedź
chat-feedback-bad = Zła odpowiedź
chat-feedback-thanks = Dziękujemy za opinię
chat-feedback-text-hint = Co poszło nie tak? (opcjonalnie)
chat-feedback-send = Wyślij
chat-feedback-close = Zamknij

## The message box

chat-hint-signed-out = Zaloguj się, aby rozmawiać z Parvel
chat-hint = Poproś Parvel o edycję tego zdjęcia albo zapytaj o nie
chat-hint-waiting = Oczekiwanie na zdjęcie…
chat-send = Wyślij
chat-stop = Przerwij

## Errors in the chat

chat-error-updating-itself = Ta wersja Parvel wymaga aktualizacji. Aktualizuje się sama i za chwilę otworzy się ponownie.
chat-error-get-credits = Uzyskaj kredyty
chat-error-buy-credits = Kup kredyty
chat-error-try-again = Spróbuj ponownie

## Pictures in the chat

chat-thumb-tip = Kliknij, aby powiększyć
chat-image-missing = (obraz niedostępny)
chat-crop-whole = Cały obraz z zaznaczonym obecnym kadrem
chat-crop-proposal = Proponowany kadr (niezastosowany)

## Questions (a dialog over the chat)

chat-confirm-revert-title = Cofnąć wszystkie kroki wykonane przez Parvel?
chat-confirm-revert-body =
    { $steps ->
        [one] Zdjęcie wróci do stanu sprzed pierwszego kroku wykonanego przez Parvel ({ $steps } krok). Panel Historia w Lightroom zachowuje zapis zmian.
        [few] Zdjęcie wróci do stanu sprzed pierwszego kroku wykonanego przez Parvel ({ $steps } kroki). Panel Historia w Lightroom zachowuje zapis zmian.
        [many] Zdjęcie wróci do stanu sprzed pierwszego kroku wykonanego przez Parvel ({ $steps } kroków). Panel Historia w Lightroom zachowuje zapis zmian.
       *[other] Zdjęcie wróci do stanu sprzed pierwszego kroku wykonanego przez Parvel ({ $steps } kroku). Panel Historia w Lightroom zachowuje zapis zmian.
    }
chat-confirm-revert = Przywróć
chat-confirm-revert-anyway-title = Przywrócić mimo to?
chat-confirm-undo-anyway-title = Cofnąć mimo to?
chat-confirm-changed-by-hand = Od ostatniego kroku wykonanego przez Parvel zdjęcie zostało zmienione ręcznie ({ $settings }). Kontynuacja odrzuci tę zmianę.
chat-confirm-revert-anyway = Przywróć mimo to
chat-confirm-undo-anyway = Cofnij mimo to
chat-confirm-sign-out-title = Wylogować się?
chat-confirm-sign-out-shared = Ten komputer jest zalogowany za pomocą wspólnego tokenu. Wylogowanie usunie go z tego komputera; „Zaloguj się” go przywróci.
chat-confirm-sign-out-body = Ten komputer jest zalogowany. Wylogowanie usunie logowanie z tego komputera i z @WEB_DOMAIN@; „Zaloguj się” je przywróci.
chat-confirm-sign-out-body-device = Ten komputer ({ $device }) jest zalogowany. Wylogowanie usunie logowanie z tego komputera i z @WEB_DOMAIN@; „Zaloguj się” je przywróci.
chat-confirm-sign-out-body-email = Ten komputer jest zalogowany jako { $email }. Wylogowanie usunie logowanie z tego komputera i z @WEB_DOMAIN@; „Zaloguj się” je przywróci.
chat-confirm-sign-out-body-device-email = Ten komputer ({ $device }) jest zalogowany jako { $email }. Wylogowanie usunie logowanie z tego komputera i z @WEB_DOMAIN@; „Zaloguj się” je przywróci.
chat-confirm-sign-out = Wyloguj się
chat-confirm-cancel = Anuluj

## The large view: an image of the chat open large

viewer-title-with-message = Obraz wysłany z Twoją wiadomością
viewer-title-with-search = Obraz wysłany z Twoim wyszukiwaniem
viewer-title-your-points = Twoje punkty
viewer-title-measured = Zmierzono tutaj
viewer-title-mark-points = Zaznacz punkty
viewer-title-close-up = Zbliżenie { $n }
viewer-title-image = Obraz
viewer-back = Wróć
viewer-back-tip = Wróć do czatu (Esc)
viewer-mark-points = Zaznacz punkty
viewer-mark-points-tip = Zaznacz punkty na tym obrazie, aby zapytać o ich kolor
viewer-image = Obraz
viewer-image-not-loaded = Nie udało się wczytać obrazu.
viewer-overview = Widok całego obrazu
viewer-zoom-fit = Dopasuj
viewer-zoom-fit-tip = Dopasuj cały obraz (Z lub ⌘0 / Ctrl+0)
viewer-zoom-1-tip = Jeden piksel obrazu na punkt ekranu, tak jak mierzy go agent (Z)
viewer-zoom-2-tip = Dwa punkty ekranu na piksel
viewer-zoom-4-tip = Cztery punkty ekranu na piksel, największe zbliżenie

## The point picker (the large view with a list of points)

picker-cancel = Anuluj
picker-cancel-tip = Przywróć punkty do poprzedniego stanu (Esc)
picker-done = Gotowe
picker-done-tip = Zachowaj te punkty dla następnej wiadomości (Return)
picker-clear-all = Usuń wszystkie
picker-clear-all-tip = Usuń wszystkie punkty
picker-guidance-first =
    { $max ->
        [one] Kliknij zdjęcie, aby zaznaczyć maksymalnie { $max } punkt.
        [few] Kliknij zdjęcie, aby zaznaczyć maksymalnie { $max } punkty.
        [many] Kliknij zdjęcie, aby zaznaczyć maksymalnie { $max } punktów.
       *[other] Kliknij zdjęcie, aby zaznaczyć maksymalnie { $max } punktu.
    }
picker-guidance-first-short = Kliknij zdjęcie, aby zaznaczyć punkty.
picker-count =
    { $max ->
        [one] { $n } z { $max } punktu.
        [few] { $n } z { $max } punktów.
        [many] { $n } z { $max } punktów.
       *[other] { $n } z { $max } punktu.
    }
picker-guidance-add = { $count } Kliknij zdjęcie, aby dodać punkt; przeciągnij punkt, aby go przesunąć, kliknij go, aby go usunąć.
picker-guidance-add-move = { $count } Kliknij, aby dodać; przeciągnij punkt, aby go przesunąć.
picker-guidance-add-short = { $count } Kliknij, aby dodać, lub kliknij punkt, aby go usunąć.
picker-guidance-full = { $count } Przeciągnij punkt, aby go przesunąć, kliknij go, aby go usunąć.
picker-guidance-full-short = { $count } Kliknij punkt, aby go usunąć.
picker-empty = Tu pojawią się ich odczyty. „Gotowe” zachowuje punkty dla następnej wiadomości.
picker-replaces =
    { $n ->
        [one] Punkty zaznaczone tutaj zastąpią { $n } punkt czekający na innym obrazie.
        [few] Punkty zaznaczone tutaj zastąpią { $n } punkty czekające na innym obrazie.
        [many] Punkty zaznaczone tutaj zastąpią { $n } punktów czekających na innym obrazie.
       *[other] Punkty zaznaczone tutaj zastąpią { $n } punktu czekającego na innym obrazie.
    }
picker-no-reading = Brak odczytu: nie udało się odczytać obrazu
picker-remove-point = Usuń punkt { $n }

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)

reading-line = { $label }: L { $l } a { $a } b { $b }, sRGB { $red } { $green } { $blue }
reading-line-flagged = { $reading } ({ $flags })
reading-flag-uneven = nierówny
reading-flag-clipped = przycięty
reading-flag-beyond-srgb = poza sRGB
reading-flag-separator = { ", " }
reading-flags = ({ $flags })
reading-column-l = L
reading-column-a = a
reading-column-b = b
reading-column-srgb = sRGB
reading-point = punkt { $n }
reading-here = tutaj
reading-measured = Zmierzono: { $spots }
reading-your-points = Twoje punkty: { $spots }
reading-spot-separator = { "; " }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)

status-reading-photo = Odczytywanie zdjęcia
status-unchanged = Bez zmian od ostatniego renderowania; renderowanie pominięte
status-rendering = Renderowanie zdjęcia
status-preview-out-of-date = Podgląd w Lightroom jest nieaktualny; wysłano go bez zmian
status-no-preview = Lightroom nie ma podglądu tego zdjęcia; nic nie wysłano
status-rendering-full-size-again = Ponowne renderowanie zdjęcia w pełnym rozmiarze, aby przyjrzeć mu się z bliska
status-rendered = Wyrenderowano { $width }x{ $height } z { $source } w { $seconds } s
status-rendered-converted = Wyrenderowano { $width }x{ $height } z { $source } w { $seconds } s, { $colour }
status-rendered-from-preview = podglądu ({ $width }x{ $height })
status-rendered-from-export = eksportu
status-rendered-from-export-because = eksportu (podgląd: { $why })
status-rendered-colour = przekonwertowano do sRGB z { $profile }
status-computing-ai-selection = Lightroom oblicza zaznaczenie AI
status-rendering-to-measure = Renderowanie zdjęcia do pomiaru
status-rendering-to-compare = Renderowanie zdjęcia do porównania
status-rendering-full-size = Renderowanie zdjęcia w pełnym rozmiarze
status-crop-drawn = Kadr narysowany na powyższym obrazie: { $path }
catalog-searching = Przeszukiwanie katalogu…
catalog-going-back = Powrót do zdjęć sprzed wyszukiwania…

## The chat: one line per thing the agent did (a full line of the chat, wraps)

step-applied = Zastosowano: { $name } ({ $changes })
step-applied-unlisted = Zastosowano: { $name }
step-changes-separator = { ", " }
step-not-applied = Nie zastosowano: { $why }
step-not-measured = Nie zmierzono: { $why }
step-profile-groups = Wyświetlono listę grup profili
step-profiles = Wyszukano profile pasujące do „{ $query }”
step-searched-nothing = Przeszukano katalog: brak wyników
step-searched-shown =
    Przeszukano katalog: { $n ->
        [one] { $n } zdjęcie
        [few] { $n } zdjęcia
        [many] { $n } zdjęć
       *[other] { $n } zdjęcia
    }, wyświetlono w kolekcji „{ $collection }”
step-searched-not-shown =
    Przeszukano katalog: { $n ->
        [one] { $n } zdjęcie
        [few] { $n } zdjęcia
        [many] { $n } zdjęć
       *[other] { $n } zdjęcia
    }, nie wyświetlono
step-searched = Przeszukano katalog
step-returned = Przywrócono widok Lightroom sprzed wyszukiwania
step-described-search-off = Wyszukiwanie zdjęć jest wyłączone: nie odczytano opisu
step-described-needs-purchase = Wyszukiwanie zdjęć będzie dostępne po zakupie kredytów: nie odczytano opisu
step-described-needs-plan = Wyszukiwanie zdjęć jest dostępne w ramach abonamentu: nie odczytano opisu
step-described-this = Odczytano opis tego zdjęcia z wyszukiwania zdjęć
step-described-photo = Odczytano opis zdjęcia { $id } z wyszukiwania zdjęć
step-not-described-this = Wyszukiwanie zdjęć nie ma jeszcze opisu tego zdjęcia
step-not-described-photo = Wyszukiwanie zdjęć nie ma jeszcze opisu zdjęcia { $id }
step-described = Odczytano opis z wyszukiwania zdjęć
step-looked-up = Wyszukano „{ $query }” w pomocy Lightroom
step-looked-up-nothing = Wyszukano „{ $query }” w pomocy Lightroom: brak wyników
step-compared = Porównano zdjęcie z oryginałem sprzed pierwszej edycji wykonanej przez Parvel
step-nothing-to-compare = Nie ma czego porównać: żadna edycja wykonana przez Parvel nie jest zastosowana
step-looked-closer = Przyjrzano się z bliska: { $view }
step-looked-closer-two = Przyjrzano się z bliska: { $first } i { $second }
step-looked-closer-separator = { " i " }
step-level = Zmierzono proste linie: { $lines }
step-level-none = Zmierzono proste linie: nie znaleziono żadnej
step-level-separator = { "; " }
step-level-colour =
    { $colour ->
        [red] czerwona
        [yellow] żółta
        [cyan] cyjanowa
        [magenta] karmazynowa
        [lime] limonkowa
        [orange] pomarańczowa
       *[white] biała
    }
step-level-is-level = { $colour } linia jest pozioma
step-level-is-plumb = { $colour } linia jest pionowa
step-level-falls = { $colour } linia opada w prawo o { $degrees }°
step-level-rises = { $colour } linia wznosi się w prawo o { $degrees }°
step-level-leans-right = { $colour } linia przechyla się w prawo o { $degrees }°
step-level-leans-left = { $colour } linia przechyla się w lewo o { $degrees }°

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)

caption-with-your-message = Z Twoją wiadomością
caption-sent-with-search = Wysłano z Twoim wyszukiwaniem
caption-after = Po „{ $name }”
caption-after-an-apply = Po zastosowaniu edycji
caption-original = Przed pierwszą edycją wykonaną przez Parvel
caption-now = Teraz
caption-closer = „{ $label }” przy { $zoom } %
caption-level = Zmierzone proste linie, obok każdej przerywana linia pozioma lub pionowa
caption-after-undo = Po cofnięciu
caption-after-revert = Po przywróceniu
caption-photo-now = Obecny stan zdjęcia

## The chat: notes (a full line of the chat, wraps)

note-undid = Cofnięto: { $names }.
note-undid-name = „{ $name }”
note-names-separator = { ", " }
note-reverted = Cofnięto wszystkie kroki wykonane przez Parvel ({ $names }).
note-switched = Przełączono ten czat na { $photo }.
note-not-saving-disk-full = Twój dysk jest pełny, więc ten czat nie jest zapisywany. Edycja działa dalej; zwolnij trochę miejsca, aby zachować kolejne czaty.
note-not-saving = Nie można zapisać tego czatu, więc następnym razem go tu nie będzie. Edycja działa dalej.
note-undo-not-saved-disk-full = Twój dysk jest pełny, więc Parvel nie może zachować danych do cofnięcia tej edycji i jej nie wprowadzono. Zwolnij trochę miejsca i spróbuj ponownie.
note-undo-not-saved = Nie udało się zapisać danych do cofnięcia tej edycji, więc jej nie wprowadzono. Spróbuj ponownie.
note-journal-damaged = Zapis cofania w Parvel dla tego zdjęcia był uszkodzony i został zresetowany. Panel Historia w Lightroom nadal zawiera każdy krok.
note-hand-edit = Od tej edycji zdjęcie zostało zmienione w Lightroom, więc nie można tu zmienić jej siły.
note-render-stale = Podgląd tego zdjęcia w Lightroom jest nieaktualny, więc Parvel renderuje je dokładnie, co za każdym razem dodaje krok „Eksport” do jego Historii. Zaznaczenie w Lightroom innego zdjęcia, a potem ponownie tego, rozwiązuje problem.
note-preview-blank = Podgląd tego zdjęcia w Lightroom jest pusty, więc Parvel renderuje zdjęcie samodzielnie, co za każdym razem dodaje krok „Eksport” do jego Historii. Aby naprawić podgląd w Lightroom, wybierz Biblioteka › Podglądy › Buduj podglądy o standardowym rozmiarze w module Biblioteka.
note-low-disk-renders = Twój dysk „{ $drive }” jest prawie pełny (wolne: { $free }). Lightroom nie może tworzyć podglądów Twoich zdjęć, dopóki nie będzie więcej miejsca: zwolnij trochę miejsca.
note-low-disk = Twój dysk „{ $drive }” jest prawie pełny (wolne: { $free }). Lightroom potrzebuje miejsca, aby tworzyć podglądy Twoich zdjęć: zwolnij trochę miejsca przed edycją.
disk-size-megabytes = { $size } MB
disk-size-gigabytes = { $size } GB
note-analysis-kept =
    Lightroom zachował na zdjęciu dane analizy { $what ->
        [upright] funkcji Upright
        [lens-profile] profilu obiektywu
       *[both] funkcji Upright i profilu obiektywu
    } (nie można ich usunąć spoza Lightroom); ustawienie jest znowu wyłączone, a obraz się nie zmienił, co sprawdzono względem wcześniejszego renderowania.
note-ai-elsewhere = Podczas obliczania tej maski Lightroom zaktualizował też inne wyniki AI na zdjęciu: { $results }.
note-ai-elsewhere-separator = { "; " }
note-points-unmeasured =
    { $n ->
        [one] Twój zaznaczony punkt nie został wysłany: nie udało się go zmierzyć ({ $error }). Umieść go ponownie na najnowszym obrazie.
        [few] Twoje { $n } zaznaczone punkty nie zostały wysłane: nie udało się ich zmierzyć ({ $error }). Umieść je ponownie na najnowszym obrazie.
        [many] Twoich { $n } zaznaczonych punktów nie wysłano: nie udało się ich zmierzyć ({ $error }). Umieść je ponownie na najnowszym obrazie.
       *[other] Twoich { $n } zaznaczonych punktów nie wysłano: nie udało się ich zmierzyć ({ $error }). Umieść je ponownie na najnowszym obrazie.
    }
note-points-image-too-old =
    { $n ->
        [one] Twój zaznaczony punkt nie został wysłany: obraz, na którym go umieszczono, jest zbyt stary, aby sprawdzić, czy punkt nadal wskazuje to samo miejsce. Umieść go ponownie na najnowszym obrazie.
        [few] Twoje { $n } zaznaczone punkty nie zostały wysłane: obraz, na którym je umieszczono, jest zbyt stary, aby sprawdzić, czy nadal wskazują te same miejsca. Umieść je ponownie na najnowszym obrazie.
        [many] Twoich { $n } zaznaczonych punktów nie wysłano: obraz, na którym je umieszczono, jest zbyt stary, aby sprawdzić, czy nadal wskazują te same miejsca. Umieść je ponownie na najnowszym obrazie.
       *[other] Twoich { $n } zaznaczonych punktów nie wysłano: obraz, na którym je umieszczono, jest zbyt stary, aby sprawdzić, czy nadal wskazują te same miejsca. Umieść je ponownie na najnowszym obrazie.
    }
note-points-framing-changed =
    { $n ->
        [one] Twój zaznaczony punkt nie został wysłany: kadrowanie zdjęcia zmieniło się od czasu powstania obrazu, na którym go umieszczono (kadr, przekształcenie lub orientacja). Umieść go ponownie na najnowszym obrazie.
        [few] Twoje { $n } zaznaczone punkty nie zostały wysłane: kadrowanie zdjęcia zmieniło się od czasu powstania obrazu, na którym je umieszczono (kadr, przekształcenie lub orientacja). Umieść je ponownie na najnowszym obrazie.
        [many] Twoich { $n } zaznaczonych punktów nie wysłano: kadrowanie zdjęcia zmieniło się od czasu powstania obrazu, na którym je umieszczono (kadr, przekształcenie lub orientacja). Umieść je ponownie na najnowszym obrazie.
       *[other] Twoich { $n } zaznaczonych punktów nie wysłano: kadrowanie zdjęcia zmieniło się od czasu powstania obrazu, na którym je umieszczono (kadr, przekształcenie lub orientacja). Umieść je ponownie na najnowszym obrazie.
    }

## The chat: how a turn ended without an answer (a full line of the chat, wraps)

ended-call-cap = Zatrzymano tutaj: jedna wiadomość może obejmować tylko ograniczoną liczbę kroków. Wyślij kolejną, aby kontynuować.
ended-cancelled = Zatrzymano.
ended-refused = Parvel nie może w tym pomóc: { $explanation }
ended-refused-plain = Parvel nie może pomóc w tej sprawie.
ended-truncated = Odpowiedź została ucięta przed końcem. Spróbuj ponownie albo poproś o mniej naraz.
ended-server-failed = Zatrzymano: coś poszło nie tak.
ended-failed = Zatrzymano: { $why }
ended-out-of-credits = Zatrzymano: skończyły Ci się kredyty.
ended-out-of-credits-buy = Zatrzymano: skończyły Ci się kredyty. Kup kredyty na { $url }
ended-paused-limit-buy = Zatrzymano: automatyczne doładowanie osiągnęło limit na ten miesiąc. Kup kredyty na { $url }
ended-card-declined-buy = Zatrzymano: Twoja karta została odrzucona, więc kredyty nie zostały dodane. Kup kredyty na { $url }
ended-reload-pending = Zatrzymano: kredyty są w drodze; spróbuj ponownie za chwilę.
ended-out-of-credits-plan = Zatrzymano: skończyły Ci się kredyty. Wybierz abonament lub przejdź na wyższy na { $url }

### Errors, the account, credits and billing.

## Errors: a red row in the chat (with Try again where it helps), or the line under the header when Lightroom cannot be reached. Whole sentences; the row wraps

error-ai-update-pending = Lightroom nie ma użytecznego podglądu tego zdjęcia, a dokładne renderowanie sprawiłoby, że najpierw poprosi o zaktualizowanie edycji AI zdjęcia. Zaktualizuj je obracającymi się strzałkami na końcu paska narzędzi modułu Wywoływanie albo zaznacz w Lightroom inne zdjęcie, a potem znowu to, i spróbuj ponownie.
error-unreachable = Nie można teraz połączyć się z Parvel. Sprawdź połączenie z internetem i spróbuj ponownie.
error-server-slow = Odpowiedź od Parvel nie nadeszła na czas. Sprawdź połączenie z internetem i spróbuj ponownie.
error-call-in-progress = Parvel wciąż kończy Twoje poprzednie żądanie. Spróbuj ponownie za minutę.
error-unsupported-client = Ta wersja Parvel wymaga aktualizacji.
error-out-of-credits = Skończyły Ci się kredyty. Wybierz abonament lub przejdź na wyższy na @WEB_DOMAIN@, a potem spróbuj ponownie.
error-not-signed-in = Ten komputer nie jest zalogowany. Zaloguj się i spróbuj ponownie.
error-busy = Parvel jest teraz zajęty. Spróbuj ponownie za minutę.
error-sign-in-unchecked = Nie udało się teraz sprawdzić Twojego logowania. Spróbuj ponownie za minutę.
error-cannot-take = Parvel nie może przyjąć tego żądania. Rozpocznij nowy czat albo poproś o mniej naraz.
error-server-failed = Coś poszło nie tak po stronie Parvel. Spróbuj ponownie za chwilę.
error-crashed = Coś poszło nie tak w Parvel. Spróbuj ponownie albo rozpocznij nowy czat.
error-disk-full = Twój dysk jest pełny. Zwolnij trochę miejsca i spróbuj ponownie.
error-low-disk = Twój dysk „{ $drive }” jest prawie pełny (wolne: { $free }). Lightroom nie może tworzyć podglądów Twoich zdjęć, dopóki nie będzie więcej miejsca: zwolnij trochę miejsca i spróbuj ponownie.
error-window-behind = Ta wersja Parvel jest starsza niż jej wtyczka w Lightroom i wymaga aktualizacji.
error-restart-lightroom = Uruchom ponownie Lightroom, aby dokończyć aktualizację Parvel.
error-no-bridge = Lightroom Classic nie jest uruchomiony albo wtyczka Parvel nie jest włączona.
error-not-answering = Wtyczka Parvel w Lightroom nie odpowiada. Jeśli Lightroom jest zajęty, poczekaj chwilę; w przeciwnym razie załaduj wtyczkę ponownie (Plik > Menedżer zewnętrznych modułów plug-in).
error-no-target-photo = W Lightroom nie zaznaczono żadnego zdjęcia. Zaznacz jedno i spróbuj ponownie.
error-could-not-read = Nie udało się odczytać zdjęcia. Upewnij się, że Lightroom Classic jest uruchomiony, zdjęcie jest zaznaczone i otwarty jest moduł Wywoływanie.
error-original-missing = Lightroom nie może znaleźć oryginalnego pliku tego zdjęcia, więc Parvel nie może go zobaczyć ani edytować. Jeśli plik jest na niepodłączonym dysku, podłącz go; możesz też zbudować inteligentny podgląd (Biblioteka › Podglądy › Buduj inteligentne podglądy), aby edytować bez oryginału.
error-lightroom = Lightroom nie mógł wykonać polecenia: { $detail }
error-other = Coś poszło nie tak: { $detail }
error-stale-image = Obraz tego zdjęcia w Lightroom jest nieaktualny i Parvel nie mógł go dokładnie wyrenderować. Zaznacz w Lightroom inne zdjęcie, potem znowu to, i spróbuj ponownie.
error-stale-image-ai = Obraz tego zdjęcia w Lightroom jest nieaktualny, a jego dokładne renderowanie sprawiłoby, że Lightroom najpierw poprosi o zaktualizowanie edycji AI zdjęcia. Zaznacz w Lightroom inne zdjęcie, potem znowu to, i spróbuj ponownie. Zaktualizowanie edycji AI (obracające się strzałki na końcu paska narzędzi modułu Wywoływanie) również pozwoli Parvel wyrenderować je dokładnie.
error-other-photo = W Lightroom jest otwarty inny katalog, więc nie ma w nim zdjęcia z tego czatu. Zaznacz zdjęcie, aby kontynuować.
error-updating-itself = Parvel aktualizuje się i za chwilę otworzy się ponownie.
error-needs-update = Ta wersja Parvel wymaga aktualizacji. „Pobierz” otwiera @WEB_DOMAIN@, gdzie możesz pobrać najnowszą wersję.
error-signed-out-by-server = Serwer Parvel wylogował ten komputer.
error-snapshot-failed = Nie udało się uzyskać obrazu zdjęcia do zaznaczania punktów. { $error }
error-strength-failed = Nie udało się zmienić siły: { $error }
error-undo-failed = Nie udało się cofnąć: { $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)

state-waiting = Oczekiwanie na Parvel… { $seconds } s
state-opening = Otwieranie zdjęcia…
state-restoring = Przywracanie zdjęcia…
state-rendering = Pobieranie zdjęcia z Lightroom…
state-stopping = Zatrzymywanie…
state-starting = Rozpoczynanie…
state-thinking = Myślę…
state-writing = Piszę…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own

state-server-tag-dev-host = Dev · { $host }
state-server-tag-dev = Dev
state-server-tag-dev-tip = Wersja deweloperska: ustawienia w „{ $folder }”, serwer { $server }
state-server-tag-other-tip = Serwer { $server }, nie własny serwer tej wersji ({ $default })

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)

credits-footer-dollars = { $dollars } w tym oknie
credits-footer-spent = Kredyty w tym oknie: { $spent }
credits-footer-used = Zużyte kredyty: { $spent }
credits-footer-spent-left = Kredyty w tym oknie: { $spent } · pozostało: { $left }
credits-footer-left = Pozostałe kredyty: { $left }
credits-footer-balance = Kredyty: { $left }

## The footer credits’ tooltip

credits-tip-auto-reload = Automatyczne doładowanie: { $auto_reload }.
credits-tip-plan-until = Abonament { $plan }. Kredyty na ten miesiąc są ważne do { $day }.
credits-tip-plan = Abonament { $plan }.
credits-tip-no-plan-until = Nie masz jeszcze abonamentu: wybierz go na { $site }. Kredyty na ten miesiąc są ważne do { $day }.
credits-tip-no-plan = Nie masz jeszcze abonamentu: wybierz go na { $site }.

## Settings › Account: the account’s facts, label and value (labels about 14 characters)

account-row-signed-in = Zalogowano
account-row-email = E-mail
account-row-device = Urządzenie
account-row-plan = Abonament
account-row-credits = Kredyty
account-row-auto-reload = Doładowanie
account-row-month-ends = Koniec miesiąca
account-row-version = Wersja
account-shared-token = za pomocą wspólnego tokenu (bez konta)
account-plan-none = Na razie brak
account-credits-left = Pozostało: { $credits }

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)

account-signed-in-just-now = przed chwilą
account-signed-in-minutes =
    { $n ->
        [one] { $n } minutę temu
        [few] { $n } minuty temu
        [many] { $n } minut temu
       *[other] { $n } minuty temu
    }
account-signed-in-hours =
    { $n ->
        [one] { $n } godzinę temu
        [few] { $n } godziny temu
        [many] { $n } godzin temu
       *[other] { $n } godziny temu
    }
account-signed-in-days =
    { $n ->
        [one] { $n } dzień temu
        [few] { $n } dni temu
        [many] { $n } dni temu
       *[other] { $n } dnia temu
    }
account-signed-in-on = dnia { $day }

## Notes about signing in and out, above the message box until dismissed

account-signed-in = Zalogowano.
account-signed-in-as = Zalogowano jako { $email }.
account-signed-in-warning = Zalogowano. { $warning }
account-signed-in-as-warning = Zalogowano jako { $email }. { $warning }
account-not-saved = Nie udało się zapisać logowania ({ $error }); będzie ważne do zamknięcia Parvel.
account-nowhere-to-save = Nie udało się zapisać logowania (Parvel nie ma tu folderu ustawień); będzie ważne do zamknięcia Parvel.
account-server-refuses = Serwer Parvel ({ $server }) nie akceptuje logowania z { $web }.
account-not-removed = Nie udało się usunąć logowania z { $error }.
account-sign-in-unreachable = Nie udało się połączyć z @WEB_DOMAIN@ ({ $why }).
account-sign-in-expired = Kod logowania wygasł przed zatwierdzeniem. Zaloguj się ponownie, aby otrzymać nowy kod.
account-sign-in-denied = Logowanie nie zostało zatwierdzone.
account-sign-in-invalid = Kod logowania nie został zaakceptowany. Zaloguj się ponownie, aby otrzymać nowy kod.
account-sign-in-too-many =
    Z tego adresu zażądano zbyt wielu kodów logowania; spróbuj ponownie za { $minutes ->
        [one] { $minutes } minutę
        [few] { $minutes } minuty
        [many] { $minutes } minut
       *[other] { $minutes } minuty
    }.
account-sign-in-too-many-later = Z tego adresu zażądano zbyt wielu kodów logowania; spróbuj ponownie później.
account-sign-in-failed = Logowanie nie powiodło się: { $why }.
account-sign-in-cancelled = Logowanie zostało anulowane.
account-site-unreachable = nie udało się połączyć ze stroną internetową
account-not-revoked = Logowanie nie zostało unieważnione na @WEB_DOMAIN@ ({ $why }): działa, dopóki nie wylogujesz tego komputera na { $page }.
account-signed-out-problems = Wylogowano tutaj. { $problems }

## Money and credit packs (credits bought in packs, with auto-reload)

billing-money-cents = { $dollars }
billing-auto-reload-on = Włączone: { $reload }, gdy kredytów jest mniej niż { $threshold }; w tym miesiącu { $reloaded } z { $limit }
billing-auto-reload-paused = Wstrzymane: osiągnięto miesięczny limit { $limit }
billing-auto-reload-declined = Karta odrzucona
billing-auto-reload-off = Wyłączone

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words

billing-out-of-credits = Skończyły Ci się kredyty.
billing-limit-reached-amount = Automatyczne doładowanie osiągnęło limit { $limit } na ten miesiąc.
billing-limit-reached = Automatyczne doładowanie osiągnęło limit na ten miesiąc.
billing-card-declined = Twoja karta została odrzucona, więc kredyty nie zostały dodane.
billing-reload-pending = Kredyty są w drodze; spróbuj ponownie za chwilę.
billing-buy-then-try = { $sentence } „Kup kredyty” otwiera { $site }, potem spróbuj ponownie.
billing-buy = { $sentence } „Kup kredyty” otwiera { $site }.
billing-plans-chat =
    { $plan ->
        [none] Skończyły Ci się kredyty. „Uzyskaj kredyty” otwiera { $site }, gdzie możesz wybrać abonament. Potem spróbuj ponownie.
        [plan] Twoje kredyty na ten miesiąc się wyczerpały. „Uzyskaj kredyty” otwiera { $site }, gdzie możesz od razu przejść na wyższy abonament, aby mieć ich więcej. Potem spróbuj ponownie.
       *[unknown] Skończyły Ci się kredyty. „Uzyskaj kredyty” otwiera { $site }, gdzie możesz wybrać abonament lub przejść na wyższy. Potem spróbuj ponownie.
    }
billing-plans-note =
    { $plan ->
        [none] Skończyły Ci się kredyty. „Uzyskaj kredyty” otwiera { $site }, gdzie możesz wybrać abonament.
        [plan] Twoje kredyty na ten miesiąc się wyczerpały. „Uzyskaj kredyty” otwiera { $site }, gdzie możesz od razu przejść na wyższy abonament, aby mieć ich więcej.
       *[unknown] Skończyły Ci się kredyty. „Uzyskaj kredyty” otwiera { $site }, gdzie możesz wybrać abonament lub przejść na wyższy.
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)

billing-row-price = Cena
billing-row-catalog = Ten katalog
billing-row-credits = Twoje kredyty
billing-per-thousand = Około { $credits ->
        [one] { $credits } kredytu
        [few] { $credits } kredytów
        [many] { $credits } kredytów
       *[other] { $credits } kredytu
    } za { $photos } zdjęć (około { $price }).
billing-catalog-not-counted = Nie policzono: Lightroom Classic nie jest otwarty.
billing-catalog-counting = Liczenie zdjęć…
billing-catalog-none = Na razie brak zdjęć.
billing-catalog-all-free =
    { $photos ->
        [one] { $photos } zdjęcie, w całości w ramach bezpłatnego indeksu.
        [few] { $photos } zdjęcia, wszystkie w ramach bezpłatnego indeksu.
        [many] { $photos } zdjęć, wszystkie w ramach bezpłatnego indeksu.
       *[other] { $photos } zdjęcia, wszystkie w ramach bezpłatnego indeksu.
    }
billing-catalog-photos =
    { $photos ->
        [one] { $photos } zdjęcie.
        [few] { $photos } zdjęcia.
        [many] { $photos } zdjęć.
       *[other] { $photos } zdjęcia.
    }
billing-catalog-beyond =
    { $photos ->
        [one] { $photos } zdjęcie, poza bezpłatnym indeksem: { $paid }; koszt około { $credits ->
            [one] { $credits } kredytu
            [few] { $credits } kredytów
            [many] { $credits } kredytów
           *[other] { $credits } kredytu
        } (około { $price }).
        [few] { $photos } zdjęcia, poza bezpłatnym indeksem: { $paid }; koszt około { $credits ->
            [one] { $credits } kredytu
            [few] { $credits } kredytów
            [many] { $credits } kredytów
           *[other] { $credits } kredytu
        } (około { $price }).
        [many] { $photos } zdjęć, poza bezpłatnym indeksem: { $paid }; koszt około { $credits ->
            [one] { $credits } kredytu
            [few] { $credits } kredytów
            [many] { $credits } kredytów
           *[other] { $credits } kredytu
        } (około { $price }).
       *[other] { $photos } zdjęcia, poza bezpłatnym indeksem: { $paid }; koszt około { $credits ->
            [one] { $credits } kredytu
            [few] { $credits } kredytów
            [many] { $credits } kredytów
           *[other] { $credits } kredytu
        } (około { $price }).
    }
billing-catalog-cost =
    { $photos ->
        [one] { $photos } zdjęcie: około { $credits ->
            [one] { $credits } kredytu
            [few] { $credits } kredytów
            [many] { $credits } kredytów
           *[other] { $credits } kredytu
        } (około { $price }).
        [few] { $photos } zdjęcia: około { $credits ->
            [one] { $credits } kredytu
            [few] { $credits } kredytów
            [many] { $credits } kredytów
           *[other] { $credits } kredytu
        } (około { $price }).
        [many] { $photos } zdjęć: około { $credits ->
            [one] { $credits } kredytu
            [few] { $credits } kredytów
            [many] { $credits } kredytów
           *[other] { $credits } kredytu
        } (około { $price }).
       *[other] { $photos } zdjęcia: około { $credits ->
            [one] { $credits } kredytu
            [few] { $credits } kredytów
            [many] { $credits } kredytów
           *[other] { $credits } kredytu
        } (około { $price }).
    }
billing-credits-enough =
    { $have ->
        [one] { $have } kredyt, wystarczy na ten katalog.
        [few] { $have } kredyty, wystarczą na ten katalog.
        [many] { $have } kredytów, wystarczy na ten katalog.
       *[other] { $have } kredytu, wystarczy na ten katalog.
    }
billing-credits-reloads =
    { $reloads ->
        [one] { $have ->
            [one] { $have } kredyt
            [few] { $have } kredyty
            [many] { $have } kredytów
           *[other] { $have } kredytu
        }. Przy automatycznym doładowaniu potrzeba około { $reloads } doładowania po { $reload }.
        [few] { $have ->
            [one] { $have } kredyt
            [few] { $have } kredyty
            [many] { $have } kredytów
           *[other] { $have } kredytu
        }. Przy automatycznym doładowaniu potrzeba około { $reloads } doładowań po { $reload }.
        [many] { $have ->
            [one] { $have } kredyt
            [few] { $have } kredyty
            [many] { $have } kredytów
           *[other] { $have } kredytu
        }. Przy automatycznym doładowaniu potrzeba około { $reloads } doładowań po { $reload }.
       *[other] { $have ->
            [one] { $have } kredyt
            [few] { $have } kredyty
            [many] { $have } kredytów
           *[other] { $have } kredytu
        }. Przy automatycznym doładowaniu potrzeba około { $reloads } doładowania po { $reload }.
    }
billing-credits-pauses-limit =
    { $needed ->
        [one] { $have ->
            [one] { $have } kredyt
            [few] { $have } kredyty
            [many] { $have } kredytów
           *[other] { $have } kredytu
        }. Ten katalog wymaga około { $needed } doładowania; limit wynosi { $limit } miesięcznie, więc indeksowanie zostanie wstrzymane po zindeksowaniu około { $photos } zdjęć, dopóki nie wznowisz automatycznego doładowania.
        [few] { $have ->
            [one] { $have } kredyt
            [few] { $have } kredyty
            [many] { $have } kredytów
           *[other] { $have } kredytu
        }. Ten katalog wymaga około { $needed } doładowań; limit wynosi { $limit } miesięcznie, więc indeksowanie zostanie wstrzymane po zindeksowaniu około { $photos } zdjęć, dopóki nie wznowisz automatycznego doładowania.
        [many] { $have ->
            [one] { $have } kredyt
            [few] { $have } kredyty
            [many] { $have } kredytów
           *[other] { $have } kredytu
        }. Ten katalog wymaga około { $needed } doładowań; limit wynosi { $limit } miesięcznie, więc indeksowanie zostanie wstrzymane po zindeksowaniu około { $photos } zdjęć, dopóki nie wznowisz automatycznego doładowania.
       *[other] { $have ->
            [one] { $have } kredyt
            [few] { $have } kredyty
            [many] { $have } kredytów
           *[other] { $have } kredytu
        }. Ten katalog wymaga około { $needed } doładowania; limit wynosi { $limit } miesięcznie, więc indeksowanie zostanie wstrzymane po zindeksowaniu około { $photos } zdjęć, dopóki nie wznowisz automatycznego doładowania.
    }
billing-credits-pauses-left =
    { $needed ->
        [one] { $have ->
            [one] { $have } kredyt
            [few] { $have } kredyty
            [many] { $have } kredytów
           *[other] { $have } kredytu
        }. Ten katalog wymaga około { $needed } doładowania; w tym miesiącu pozostało jeszcze: { $left }, więc indeksowanie zostanie wstrzymane po zindeksowaniu około { $photos } zdjęć, dopóki nie wznowisz automatycznego doładowania.
        [few] { $have ->
            [one] { $have } kredyt
            [few] { $have } kredyty
            [many] { $have } kredytów
           *[other] { $have } kredytu
        }. Ten katalog wymaga około { $needed } doładowań; w tym miesiącu pozostało jeszcze: { $left }, więc indeksowanie zostanie wstrzymane po zindeksowaniu około { $photos } zdjęć, dopóki nie wznowisz automatycznego doładowania.
        [many] { $have ->
            [one] { $have } kredyt
            [few] { $have } kredyty
            [many] { $have } kredytów
           *[other] { $have } kredytu
        }. Ten katalog wymaga około { $needed } doładowań; w tym miesiącu pozostało jeszcze: { $left }, więc indeksowanie zostanie wstrzymane po zindeksowaniu około { $photos } zdjęć, dopóki nie wznowisz automatycznego doładowania.
       *[other] { $have ->
            [one] { $have } kredyt
            [few] { $have } kredyty
            [many] { $have } kredytów
           *[other] { $have } kredytu
        }. Ten katalog wymaga około { $needed } doładowania; w tym miesiącu pozostało jeszcze: { $left }, więc indeksowanie zostanie wstrzymane po zindeksowaniu około { $photos } zdjęć, dopóki nie wznowisz automatycznego doładowania.
    }
billing-credits-keeps = { $have ->
        [one] { $have } kredyt
        [few] { $have } kredyty
        [many] { $have } kredytów
       *[other] { $have } kredytu
    }. Indeksowanie zostawia rezerwę { $keep ->
        [one] { $keep } kredytu
        [few] { $keep } kredytów
        [many] { $keep } kredytów
       *[other] { $keep } kredytu
    } na edycję, więc ruszy dalej, gdy dokupisz kredyty.
billing-credits-covers =
    { $have ->
        [one] { $have } kredyt, wystarczy na około { $photos } zdjęć.
        [few] { $have } kredyty, wystarczą na około { $photos } zdjęć.
        [many] { $have } kredytów, wystarczy na około { $photos } zdjęć.
       *[other] { $have } kredytu, wystarczy na około { $photos } zdjęć.
    } Potem indeksowanie zostanie wstrzymane, zostawiając rezerwę { $keep ->
        [one] { $keep } kredytu
        [few] { $keep } kredytów
        [many] { $keep } kredytów
       *[other] { $keep } kredytu
    } na edycję, dopóki nie dokupisz kredytów.
billing-start-indexing = Rozpocznij indeksowanie
billing-start-indexing-price = Rozpocznij indeksowanie, około { $price }

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)

search-time-under-minute = poniżej minuty
search-time-minutes =
    { $n ->
        [one] około { $n } minuty
        [few] około { $n } minut
        [many] około { $n } minut
       *[other] około { $n } minuty
    }
search-time-hours =
    { $n ->
        [one] około { $n } godziny
        [few] około { $n } godzin
        [many] około { $n } godzin
       *[other] około { $n } godziny
    }
search-time-days =
    { $n ->
        [one] około { $n } dnia
        [few] około { $n } dni
        [many] około { $n } dni
       *[other] około { $n } dnia
    }

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)

search-sentence-off = Wyszukiwanie zdjęć jest wyłączone.
search-sentence-not-signed-in = Indeksowanie czeka, aż ten komputer zostanie zalogowany.
search-sentence-no-catalog = Oczekiwanie na Lightroom Classic.
search-sentence-updating = Aktualizowanie indeksu po aktualizacji Parvel. Zajmie to około minuty, jednorazowo.
search-sentence-crashed = Indeksowanie zatrzymało się z powodu błędu wewnętrznego. Zostanie wznowione za minutę.
search-sentence-crashed-stopped = Indeksowanie zatrzymało się z powodu błędu wewnętrznego. Zostanie wznowione przy następnym otwarciu Parvel.
search-sentence-scanning = Odczytywanie Twojego katalogu. Potem rozpocznie się indeksowanie.
search-sentence-indexing = Indeksowanie w tle.
search-sentence-up-to-date = Indeks jest aktualny.
search-sentence-needs-plan = Wstrzymano: wyszukiwanie zdjęć jest dostępne w ramach abonamentu.
search-sentence-needs-purchase = Wstrzymano: wyszukiwanie zdjęć będzie dostępne po zakupie kredytów.
search-sentence-paused-battery = Wstrzymano na czas zasilania z baterii.
search-sentence-paused-agent-turn = Wstrzymano na czas pracy Parvel.
search-sentence-paused-point-picker = Wstrzymano na czas zaznaczania punktów.
search-sentence-paused-lightroom-busy = Wstrzymano, bo Lightroom jest zajęty własną pracą; ponowna próba co kilka minut.
search-sentence-paused-lightroom-closed = Wstrzymano do czasu otwarcia Lightroom Classic.
search-sentence-paused-by-you = Wstrzymane przez ciebie.
search-sentence-paused-server = Wstrzymano na chwilę: Parvel jest zajęty.
search-sentence-paused-low-disk = Wstrzymano, bo dysk jest prawie pełny.
search-sentence-paused-lightroom-memory = Wstrzymano, bo Lightroom używa dużo pamięci (ponowne uruchomienie ją zwolni).
search-sentence-paused-window-closed = Wstrzymano, dopóki to okno jest zamknięte.
search-sentence-free-index-used = Twój bezpłatny indeks został wykorzystany.
search-sentence-free-index-other-catalog = Twój bezpłatny indeks jest używany dla innego katalogu.
search-sentence-no-credits = Wstrzymano: skończyły Ci się kredyty.
search-sentence-disk-full = Zatrzymano: Twój dysk jest pełny. Zwolnij trochę miejsca; indeksowanie wznowi się samo.
search-sentence-rebuilding = Indeks zdjęć był uszkodzony i jest odbudowywany z kopii Parvel.
search-sentence-credits-kept =
    { $n ->
        [one] Wstrzymano: indeksowanie zachowuje { $n } kredyt na edycję.
        [few] Wstrzymano: indeksowanie zachowuje { $n } kredyty na edycję.
        [many] Wstrzymano: indeksowanie zachowuje { $n } kredytów na edycję.
       *[other] Wstrzymano: indeksowanie zachowuje { $n } kredytu na edycję.
    }

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)

search-waiting =
    { $n ->
        [one] { $n } zdjęcie nie jest zindeksowane; jego zindeksowanie kosztuje około { $credits ->
            [one] { $credits } kredytu
            [few] { $credits } kredytów
            [many] { $credits } kredytów
           *[other] { $credits } kredytu
        }.
        [few] { $n } zdjęcia nie są zindeksowane; ich zindeksowanie kosztuje około { $credits ->
            [one] { $credits } kredytu
            [few] { $credits } kredytów
            [many] { $credits } kredytów
           *[other] { $credits } kredytu
        }.
        [many] { $n } zdjęć nie jest zindeksowanych; ich zindeksowanie kosztuje około { $credits ->
            [one] { $credits } kredytu
            [few] { $credits } kredytów
            [many] { $credits } kredytów
           *[other] { $credits } kredytu
        }.
       *[other] { $n } zdjęcia nie jest zindeksowane; ich zindeksowanie kosztuje około { $credits ->
            [one] { $credits } kredytu
            [few] { $credits } kredytów
            [many] { $credits } kredytów
           *[other] { $credits } kredytu
        }.
    }

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)

search-free-not-started-limit =
    { $n ->
        [one] Nie rozpoczęto (do { $n } zdjęcia)
        [few] Nie rozpoczęto (do { $n } zdjęć)
        [many] Nie rozpoczęto (do { $n } zdjęć)
       *[other] Nie rozpoczęto (do { $n } zdjęcia)
    }
search-free-not-started = Nie rozpoczęto
search-free-used-of =
    { $n ->
        [one] Wykorzystano { $used } z { $n } zdjęcia
        [few] Wykorzystano { $used } z { $n } zdjęć
        [many] Wykorzystano { $used } z { $n } zdjęć
       *[other] Wykorzystano { $used } z { $n } zdjęcia
    }
search-free-this-catalog = Używany dla tego katalogu
search-free-used = Wykorzystany
search-free-other-catalog = Używany dla innego katalogu
search-free-none = Brak na tym koncie

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)

search-footer-crashed = Wyszukiwanie zatrzymane przez błąd
search-footer-crashed-short = Błąd wyszukiwania
search-footer-sign-in = Wyszukiwanie: zaloguj się
search-footer-sign-in-short = Zaloguj się
search-footer-restart = Wyszukiwanie: zrestartuj Lightroom
search-footer-restart-short = Zrestartuj Lightroom
search-footer-waiting-lightroom = Wyszukiwanie: czeka na Lightroom
search-footer-waiting-lightroom-short = Czeka na Lightroom
search-footer-updating = Wyszukiwanie: aktualizacja indeksu…
search-footer-updating-short = Aktualizacja indeksu…
search-footer-scanning = Odczyt katalogu { $seen } z { $total }
search-footer-scanning-percent = Odczyt katalogu { $percent }
search-footer-scanning-short = Odczyt { $percent }
search-footer-scanning-shortest = { $percent }
search-footer-indexing = Indeksowanie zdjęć { $indexed } z { $total }
search-footer-indexing-short = Indeksowanie { $indexed } z { $total }
search-footer-indexing-percent = Indeksowanie { $percent }
search-footer-indexing-shortest = { $percent }
search-footer-waiting =
    { $n ->
        [one] Oczekiwanie na { $n } opis
        [few] Oczekiwanie na { $n } opisy
        [many] Oczekiwanie na { $n } opisów
       *[other] Oczekiwanie na { $n } opisu
    }
search-footer-waiting-short = Czeka: { $n }
search-footer-failed =
    { $n ->
        [one] Nie udało się zindeksować { $n } zdjęcia
        [few] Nie udało się zindeksować { $n } zdjęć
        [many] Nie udało się zindeksować { $n } zdjęć
       *[other] Nie udało się zindeksować { $n } zdjęcia
    }
search-footer-failed-short = Błędy: { $n }
search-footer-paused = Indeksowanie wstrzymane: { $reason }
search-footer-paused-short = Wstrzymane: { $reason }
search-footer-paused-shortest = Wstrzymane
search-footer-free-used =
    { $n ->
        [one] Bezpłatny indeks zużyty: czeka { $n } zdjęcie
        [few] Bezpłatny indeks zużyty: czekają { $n } zdjęcia
        [many] Bezpłatny indeks zużyty: czeka { $n } zdjęć
       *[other] Bezpłatny indeks zużyty: czeka { $n } zdjęcia
    }
search-footer-free-used-short = Indeks zużyty
search-footer-free-other-catalog = Bezpłatny indeks w innym katalogu
search-footer-free-other-catalog-short = Indeks w użyciu
search-footer-credits-low = Indeksowanie wstrzymane: mało kredytów
search-footer-credits-low-short = Mało kredytów
search-footer-out-of-credits = Indeksowanie wstrzymane: brak kredytów
search-footer-out-of-credits-short = Brak kredytów
search-footer-disk-full = Indeksowanie zatrzymane: dysk pełny
search-footer-disk-full-short = Dysk pełny
search-footer-rebuilding = Odbudowywanie indeksu zdjęć
search-footer-rebuilding-short = Odbudowa

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)

search-pause-short-battery = zasilanie z baterii
search-pause-short-agent-turn = Parvel pracuje
search-pause-short-point-picker = zaznaczanie punktów
search-pause-short-lightroom-busy = Lightroom jest zajęty
search-pause-short-lightroom-closed = Lightroom jest zamknięty
search-pause-short-by-you = przez ciebie
search-pause-short-server = Parvel jest zajęty
search-pause-short-low-disk = dysk prawie pełny
search-pause-short-lightroom-memory = zrestartuj Lightroom
search-pause-short-window-closed = okno zamknięte
search-pause-short-needs-plan = wymaga abonamentu
search-pause-short-needs-purchase = kup kredyty

## Photo search: the footer line’s tooltip

search-footer-tip = Wyszukiwanie zdjęć: stan indeksowania i ustawienia
search-footer-tip-words = Wyszukiwanie zdjęć: { $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)

search-list-off = Wyłączone
search-list-on = Włączone
search-list-crashed = Zatrzymane przez błąd
search-list-needs-credits = Wymaga kredytów
search-list-needs-plan = Wymaga abonamentu
search-list-paused = Wstrzymane
search-list-waits-sign-in = Czeka na zalogowanie
search-list-restart = Zrestartuj Lightroom
search-list-waits-lightroom = Czeka na Lightroom
search-list-updating = Aktualizacja indeksu
search-list-reading = Odczyt katalogu
search-list-up-to-date = Aktualne
search-list-indexed = Zindeksowano { $percent }
search-list-up-to-date-failed = Aktualne, błędy: { $n }
search-list-paused-battery = Wstrzymane: bateria
search-list-paused-low-disk = Wstrzymane: mało miejsca
search-list-free-used = Bezpłatny indeks zużyty
search-list-free-in-use = Indeks w innym katalogu
search-list-credits-low = Mało kredytów
search-list-out-of-credits = Brak kredytów
search-list-disk-full = Dysk pełny
search-list-rebuilding = Odbudowa indeksu

## Settings › Photo search while off: the enable page

search-enable-sentence = Poproś w czacie o dowolne zdjęcie z Twojego katalogu, opisując, co na nim jest, np. „zdjęcia szarych kotów”. W tym celu Parvel najpierw indeksuje katalog.
search-enable-sent = Co jest wysyłane
search-enable-sent-words = Mały podgląd każdego zdjęcia z tego katalogu.
search-enable-goes = Dokąd trafia
search-enable-goes-words = Na serwer Parvel, a potem do dostawcy AI, który usuwa go po utworzeniu opisu.
search-enable-kept = Co jest przechowywane
search-enable-kept-words = Opisy na naszym serwerze, dopóki masz konto (każdy podgląd jest tam usuwany po opisaniu); indeks na tym komputerze.
search-enable-included = W cenie
search-enable-included-words = Indeksowanie do 100 000 zdjęć, jednorazowo na konto.
search-enable-runs = Kiedy działa
search-enable-runs-words = W tle, gdy Lightroom Classic i to okno są otwarte.
search-needs-plan-line = Wyszukiwanie zdjęć jest dostępne w ramach abonamentu.
search-needs-purchase-line = Wyszukiwanie zdjęć będzie dostępne po zakupie kredytów.
search-turn-on = Włącz
search-turn-on-tip = Włącza wyszukiwanie zdjęć i rozpoczyna indeksowanie tego katalogu
search-start-indexing = Rozpocznij indeksowanie
search-start-indexing-waits-tip = Czeka, aż zdjęcia tego katalogu zostaną policzone w Lightroom Classic
search-start-indexing-tip = Włącza wyszukiwanie zdjęć i rozpoczyna indeksowanie tego katalogu; zdjęcia spoza bezpłatnego indeksu zużywają Twoje kredyty
search-subscribe = Wykup abonament
search-subscribe-tip = Otwiera abonamenty na @WEB_DOMAIN@: wyszukiwanie zdjęć jest w każdym abonamencie, Basic i Pro
search-buy-credits = Kup kredyty
search-buy-credits-tip = Otwiera Twoje konto na @WEB_DOMAIN@, gdzie kupisz kredyty

## Settings › Photo search while on

search-switch = Wyszukiwanie zdjęć
search-switch-caption = Poproś w czacie o dowolne zdjęcie, opisując, co na nim jest.
search-switch-tip = Wyłączenie zatrzymuje indeksowanie i wyszukiwanie; indeks zostaje zachowany na wypadek ponownego włączenia
search-this-catalog = Ten katalog
search-rendering-previews = Renderowanie podglądów: Lightroom tworzy podglądy zdjęć, które ich nie mają (to najwolniejszy etap).
search-runs-while = Indeksowanie działa, gdy to okno i Lightroom Classic są otwarte; okno może być zwinięte.
search-resume = Wznów
search-resume-tip = Wznów indeksowanie
search-pause = Wstrzymaj
search-pause-tip = Wstrzymaj indeksowanie
search-row-catalog = Katalog
search-row-to-send = Do wysłania
search-row-being-described = Opisywane
search-row-time-left = Pozostało
search-catalog-photos =
    { $n ->
        [one] { $n } zdjęcie
        [few] { $n } zdjęcia
        [many] { $n } zdjęć
       *[other] { $n } zdjęcia
    }
search-catalog-photos-videos =
    { $n ->
        [one] { $n } zdjęcie (pominięto { $videos ->
            [one] { $videos } film
            [few] { $videos } filmy
            [many] { $videos } filmów
           *[other] { $videos } filmu
        })
        [few] { $n } zdjęcia (pominięto { $videos ->
            [one] { $videos } film
            [few] { $videos } filmy
            [many] { $videos } filmów
           *[other] { $videos } filmu
        })
        [many] { $n } zdjęć (pominięto { $videos ->
            [one] { $videos } film
            [few] { $videos } filmy
            [many] { $videos } filmów
           *[other] { $videos } filmu
        })
       *[other] { $n } zdjęcia (pominięto { $videos ->
            [one] { $videos } film
            [few] { $videos } filmy
            [many] { $videos } filmów
           *[other] { $videos } filmu
        })
    }
search-progress-reading = Odczyt katalogu: { $seen } z { $total }
search-progress-indexed =
    { $total ->
        [one] Zindeksowano { $indexed } z { $total } zdjęcia
        [few] Zindeksowano { $indexed } z { $total } zdjęć
        [many] Zindeksowano { $indexed } z { $total } zdjęć
       *[other] Zindeksowano { $indexed } z { $total } zdjęcia
    }
search-failed =
    { $n ->
        [one] Nie udało się zindeksować { $n } zdjęcia
        [few] Nie udało się zindeksować { $n } zdjęć
        [many] Nie udało się zindeksować { $n } zdjęć
       *[other] Nie udało się zindeksować { $n } zdjęcia
    }
search-failed-caption =
    { $n ->
        [one] Lightroom nie dostarczył podglądu albo Parvel nie mógł opisać zdjęcia. Ponowna próba nastąpi za tydzień.
        [few] Lightroom nie dostarczył podglądów albo Parvel nie mógł opisać tych zdjęć. Ponowna próba nastąpi za tydzień.
        [many] Lightroom nie dostarczył podglądów albo Parvel nie mógł opisać tych zdjęć. Ponowna próba nastąpi za tydzień.
       *[other] Lightroom nie dostarczył podglądów albo Parvel nie mógł opisać tych zdjęć. Ponowna próba nastąpi za tydzień.
    }
search-retry = Ponów teraz
search-retry-tip = Utwórz i wyślij ich podglądy ponownie teraz
search-indexing = Indeksowanie
search-speed = Szybkość
search-speed-gentle = Łagodna
search-speed-normal = Normalna
search-speed-fast = Szybka
search-speed-gentle-caption = Indeksuje powoli, by Lightroom i ten komputer miały prawie cały czas dla siebie.
search-speed-normal-caption = Indeksuje w stałym tempie, gdy pracujesz.
search-speed-fast-caption = Indeksuje tak szybko, jak Lightroom tworzy podglądy; w tym czasie Lightroom może działać wolniej.
search-pause-on-battery = Wstrzymuj przy zasilaniu z baterii
search-pause-on-battery-caption = Indeksowanie czeka, gdy ten komputer działa na baterii.
search-lapsed = Wyszukiwanie zdjęć wymaga teraz abonamentu. Zdjęcia zindeksowane do tej pory pozostają na tym komputerze; indeksowanie i wyszukiwanie ruszą, gdy wykupisz abonament.
search-lapsed-packs = Wyszukiwanie zdjęć wymaga teraz kredytów. Zdjęcia zindeksowane do tej pory pozostają na tym komputerze; indeksowanie i wyszukiwanie ruszą, gdy kupisz kredyty.

## Settings › Photo search: indexing with credits

search-credits = Indeksowanie za kredyty
search-get-credits = Uzyskaj kredyty
search-get-credits-tip = Otwiera Twoje konto na @WEB_DOMAIN@, gdzie możesz wybrać abonament lub przejść na wyższy
search-credits-caption-packs =
    Zdjęcia spoza bezpłatnego indeksu są indeksowane za Twoje kredyty, około { $credits ->
        [one] { $credits } kredytu
        [few] { $credits } kredytów
        [many] { $credits } kredytów
       *[other] { $credits } kredytu
    } za { $thousand } zdjęć (około { $price }). Indeksowanie zachowuje { $kept ->
        [one] { $kept } kredyt
        [few] { $kept } kredyty
        [many] { $kept } kredytów
       *[other] { $kept } kredytu
    } na edycję.
search-keep-indexing-priced = Indeksuj dalej za kredyty, około { $price }
search-keep-indexing-priced-tip = Indeksuje za Twoje kredyty zdjęcia spoza bezpłatnego indeksu
search-stop-indexing-credits = Przestań indeksować za kredyty
search-stop-indexing-credits-tip = Zdjęcia spoza bezpłatnego indeksu poczekają, aż znowu włączysz indeksowanie za kredyty
search-keep-indexing = Indeksuj dalej za kredyty
search-keep-indexing-caption =
    Zdjęcia spoza bezpłatnego indeksu są indeksowane za Twoje kredyty, około { $credits ->
        [one] { $credits } kredytu
        [few] { $credits } kredytów
        [many] { $credits } kredytów
       *[other] { $credits } kredytu
    } za { $thousand } zdjęć.
search-cents = { $dollars }

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer

settings-back = Wstecz
settings-back-tip = Wróć do wszystkich ustawień (Esc)
settings-close = Zamknij
settings-close-tip-esc = Zamknij ustawienia (Esc)
settings-close-tip = Zamknij ustawienia
settings-page-list = Ustawienia
settings-page-general = Ogólne
settings-page-window = Okno
settings-page-search = Wyszukiwanie zdjęć
settings-page-account = Konto
settings-footer-version = Parvel, wersja { $version }
settings-footer-quit = Zakończ Parvel
settings-footer-quit-tip = Plik › Dodatki zewnętrznych modułów plug-in › { $item } w Lightroom otworzy go ponownie

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)

settings-list-general-with-lightroom = Otwiera się z Lightroom Classic
settings-list-general-by-hand = Otwierane z menu Plik w Lightroom
settings-list-window-overlay =
    { $side ->
        [left] Nad panelami Lightroom, z lewej
       *[right] Nad panelami Lightroom, z prawej
    }
settings-list-window-sidecar =
    { $side ->
        [left] Obok Lightroom, z lewej
       *[right] Obok Lightroom, z prawej
    }
settings-list-window-free = Swobodne okno
settings-list-account-credits = Pozostałe kredyty: { $credits }
settings-list-account-signed-in = Zalogowano
settings-list-account-signing-in = Logowanie…
settings-list-account-checking = Sprawdzanie…
settings-list-account-unreachable = Brak połączenia z Parvel
settings-list-account-open = Logowanie niepotrzebne
settings-list-account-signed-out = Nie zalogowano

## Settings › General

settings-general-starting = Uruchamianie
settings-general-open-with-lightroom = Otwieraj z Lightroom Classic
settings-general-open-with-lightroom-caption = Czeka jako karta na krawędzi Lightroom, aż ją klikniesz.
settings-general-open-with-lightroom-tip = Włączone: wtyczka otwiera Parvel jako kartę na krawędzi Lightroom przy następnym uruchomieniu Lightroom. Wyłączone: otwiera go tylko polecenie Plik › Dodatki zewnętrznych modułów plug-in › { $item } w Lightroom.
settings-general-open-with-lightroom-tip-dev = Włączone: deweloperska wtyczka otwiera deweloperską aplikację jako kartę na krawędzi Lightroom przy następnym uruchomieniu Lightroom. Wyłączone: otwiera ją tylko polecenie Plik › Dodatki zewnętrznych modułów plug-in › { $item } w Lightroom.
settings-general-updates = Aktualizacje
settings-general-privacy = Prywatność
settings-general-send-reports = Wysyłaj raporty o błędach
settings-general-send-reports-caption = Tylko informacje o tym, co poszło nie tak, i numer wersji — nigdy Twoje zdjęcia ani czaty.

## Settings › General › Updates: the two switches and the line under each

updater-check = Sprawdzaj dostępność nowych wersji
updater-install = Instaluj aktualizacje automatycznie
updater-switch-failed = Nie udało się tego zapisać. Spróbuj ponownie.
updater-install-development = Tylko w zainstalowanej aplikacji Parvel.
updater-env-off = Wyłączone tutaj przez ZIV_TANDEL_UPDATE_CHECK.
updater-install-no-updater = Ta kopia nie ma aktualizatora: nowe wersje są tu oferowane do pobrania.
updater-install-check-off = Wymaga opcji „Sprawdzaj dostępność nowych wersji”.
updater-install-offered = Nowe wersje są tu oferowane do pobrania.
updater-install-fallback = Oferowane tu do pobrania, dopóki aktualizator znów nie zacznie działać.
updater-install-os-too-old = Najnowsza wersja wymaga nowszego systemu niż ten na tym komputerze.
updater-install-silent = Nowe wersje instalują się same, gdy okno jest zamknięte.
updater-check-development-on = Włączone dla tej wersji deweloperskiej (ZIV_TANDEL_UPDATE_CHECK=on).
updater-check-development = Wersja deweloperska: nie aktualizuje się sama.
updater-check-env-on = Włączone tutaj przez ZIV_TANDEL_UPDATE_CHECK.
updater-check-on = Parvel szuka nowych wersji na @WEB_DOMAIN@.
updater-check-off = Parvel nie będzie szukać nowych wersji.

## Settings › Account

settings-account-signed-out = Nie zalogowano
settings-account-sign-in-to-start = Zaloguj się, aby zacząć edycję.
settings-account-sign-in = Zaloguj się
settings-account-sign-in-tip = Otwiera @WEB_DOMAIN@ w Twojej przeglądarce z kodem do zatwierdzenia
settings-account-sign-up = Załóż konto
settings-account-sign-up-tip = Otwiera stronę rejestracji na @WEB_DOMAIN@ w Twojej przeglądarce
settings-account-both-open = Oba przyciski otwierają @WEB_DOMAIN@ w Twojej przeglądarce.
settings-account-signing-in = Logowanie…
settings-account-check-code = Sprawdź, czy Twoja przeglądarka pokazuje { $code }, a potem zatwierdź tam logowanie.
settings-account-asking-code = Pobieranie kodu logowania z @WEB_DOMAIN@…
settings-account-cancel = Anuluj
settings-account-checking = Sprawdzanie logowania…
settings-account-unreachable = Brak połączenia z Parvel
settings-account-unreachable-retry = Ponowna próba za kilka sekund…
settings-account-open = Logowanie niepotrzebne
settings-account-open-caption = Ten serwer wpuszcza ten komputer bez konta.
settings-account-signed-in = Zalogowano
settings-account-device-since = { $device }, zalogowano { $when }
settings-account-since = Zalogowano { $when }
settings-account-credits = Kredyty
settings-account-credits-left = Pozostałe kredyty: { $credits }
settings-account-buy-credits = Kup kredyty
settings-account-buy-credits-tip = Twoje konto na @WEB_DOMAIN@: kup kredyty, ustaw automatyczne doładowanie i sprawdź rozliczenia
settings-account-get-credits = Uzyskaj kredyty
settings-account-get-credits-tip = Twoje konto na @WEB_DOMAIN@, aby wybrać abonament lub przejść na wyższy
settings-account-account = Konto
settings-account-account-tip = Twoje konto na @WEB_DOMAIN@: abonament, kredyty i rozliczenia
settings-account-devices = Urządzenia
settings-account-devices-tip = Komputery zalogowane na Twoje konto, na @WEB_DOMAIN@
settings-account-sign-out-caption = „Wyloguj się” usuwa ten komputer z Twojego konta.
settings-account-sign-out = Wyloguj się

## Settings › Window: where the window sits

settings-window-where = Położenie okna
settings-window-tile-sidecar = Obok
settings-window-tile-overlay = Nad panelami
settings-window-tile-free = Swobodne
settings-window-tile-sidecar-tip = Obok okna Lightroom, tak wysokie jak jego panele
settings-window-tile-overlay-tip = Wewnątrz okna Lightroom, nad kolumną paneli po tej stronie
settings-window-tile-free-tip = Okno, które umieszczasz samodzielnie
settings-window-caption = { $meaning } { $then }
settings-window-means-sidecar =
    { $side ->
        [left] Obok okna Lightroom, po jego lewej stronie, bez zabierania mu miejsca.
       *[right] Obok okna Lightroom, po jego prawej stronie, bez zabierania mu miejsca.
    }
settings-window-means-overlay =
    { $side ->
        [left] Zakrywa lewą kolumnę paneli Lightroom.
       *[right] Zakrywa prawą kolumnę paneli Lightroom.
    }
settings-window-means-free = Osobne okno, które możesz przesunąć w dowolne miejsce.
settings-window-other-side =
    { $side ->
        [left] Obok okna Lightroom, po jego lewej stronie: po prawej nie ma miejsca. Przeciągnij zewnętrzną krawędź, aby zmienić szerokość.
       *[right] Obok okna Lightroom, po jego prawej stronie: po lewej nie ma miejsca. Przeciągnij zewnętrzną krawędź, aby zmienić szerokość.
    }
settings-window-drag = Przeciągnij zewnętrzną krawędź, aby zmienić szerokość.
settings-window-click-collapses = Kliknij w Lightroom, a okno zwinie się do karty.
settings-window-covers-for-now = Na razie zakrywa panele Lightroom: Lightroom działa w trybie pełnoekranowym albo obok nie ma miejsca.
settings-window-over-full-screen = Nad panelami Lightroom, gdy Lightroom działa w trybie pełnoekranowym.
settings-window-close-becomes-tab = Zamknij je, gdy Lightroom jest otwarty, a stanie się kartą na krawędzi Lightroom.
settings-window-free-for-now = Na razie swobodne okno.
settings-window-tab-needs-permission = Aby okno mogło stać się kartą na krawędzi Lightroom, potrzebne jest uprawnienie Dostępność.
settings-window-needs-permission = To wymaga uprawnienia Dostępność; do tego czasu jest to swobodne okno.
settings-window-waiting = Lightroom Classic nie jest otwarty: okno zadokuje się, gdy Lightroom zostanie otwarty.
settings-window-hidden = Niewidoczne, dopóki okno Lightroom jest ukryte.
settings-window-side = Strona
settings-window-side-caption = Po której stronie okna Lightroom się znajduje i gdzie czeka jego karta.
settings-window-side-left = Lewa
settings-window-side-right = Prawa
settings-window-height = Wysokość
settings-window-height-free = Swobodne okno zachowuje nadany mu rozmiar.
settings-window-height-custom = Twoje własne położenie górnej i dolnej krawędzi.
settings-window-height-panels = Tak wysokie jak kolumna paneli Lightroom.
settings-window-height-custom-waits = Twoje własne położenie górnej i dolnej krawędzi, zmieniane, gdy Parvel jest przy Lightroom Classic.
settings-window-height-panels-waits = Tak wysokie jak kolumna paneli Lightroom. Własną wysokość ustawia się, gdy Parvel jest przy Lightroom Classic.
settings-window-height-choice-panels = Panele Lightroom
settings-window-height-choice-panels-short = Panele
settings-window-height-choice-panels-tip = Tak wysokie jak kolumna paneli Lightroom
settings-window-height-choice-custom = Własna
settings-window-calibrate = Kalibruj…
settings-window-calibrate-tip = Ustaw górę i dół, przeciągając krawędzie okna
settings-window-collapse = Zwijaj po kliknięciu w Lightroom
settings-window-collapse-over = Esc lub karta zwija je w każdej chwili.
settings-window-collapse-free = Tylko nad panelami. Swobodne okno zwija się klawiszem Esc lub przyciskiem zamykania.
settings-window-collapse-beside = Tylko nad panelami. Tutaj zwija je Esc lub karta.

## The dock’s banners above the message box

dock-open-item = Otwórz Parvel
dock-open-item-dev = Otwórz Parvel Dev
dock-permission = Aby działać obok Lightroom Classic, Parvel potrzebuje uprawnienia Dostępność: włącz Parvel w Ustawieniach systemowych › Prywatność i ochrona › Dostępność. Do tego czasu jest swobodnym oknem.
dock-permission-open = Otwórz Ustawienia systemowe
dock-permission-free = Użyj swobodnego okna
dock-permission-not-now = Nie teraz
dock-permission-not-now-tip = Ukryj na razie Parvel. Plik › Dodatki zewnętrznych modułów plug-in › { $item } w Lightroom pokaże go ponownie
dock-closed = Lightroom Classic został zamknięty. Parvel zadokuje się obok niego ponownie, gdy zostanie otwarty.
dock-closed-ok = OK
dock-calibrating = Przeciągnij górną i dolną krawędź tego okna, aby wyrównać je z panelami Lightroom.
dock-calibrating-done = Gotowe
dock-calibrating-reset = Resetuj
dock-calibrating-reset-tip = Znowu dopasowuj do paneli Lightroom

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)

tab-collapse = Zwiń do karty na krawędzi Lightroom (Esc)
tab-show-working = Pokaż Parvel (pracuje…)
tab-show-unread = Pokaż Parvel (nowa odpowiedź)
tab-show = Pokaż Parvel
