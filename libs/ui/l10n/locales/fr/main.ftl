# Fenêtre de conversation de Parvel : les messages en français.
#
# Style maison pour les traducteurs à venir :
#  - vouvoiement (« vous »), ton sobre et direct ;
#  - espace insécable U+00A0 avant « : », « ; », « ? », « ! », entre un
#    nombre et son unité, et à l’intérieur des guillemets « … » ;
#  - guillemets français « … », apostrophe typographique ’, points de
#    suspension …, › entre les niveaux de menu ;
#  - termes de la version française de Lightroom Classic (Historique,
#    copie virtuelle, aperçu, masque, recadrage, catalogue, module externe…) ;
#  - « Parvel » est le nom du produit : jamais traduit.
# Mêmes messages, même ordre et mêmes commentaires de section que l’anglais ;
# les variables et les clés des sélections sur des mots restent celles de
# l’anglais. Pluriels : one (0 et 1) et other. Le marqueur du domaine du
# site (entre deux arobases) reste tel quel.

## Settings › General › Language

settings-general-language = Langue
settings-general-language-caption = La fenêtre suit la langue de Lightroom, sauf si vous en choisissez une.
settings-general-language-automatic = Automatique — { $language }
settings-general-language-menu = Langue de la fenêtre

### The chat window: header, transcript, message box, the large view and the point picker.

## The header: the photo, its connection, New chat, Undo | Revert and the gear

header-settings = Réglages
header-settings-tip-mac = Réglages (⌘,)
header-settings-tip-other = Réglages (Ctrl+,)
header-settings-tip-look = { $settings } : { $page } à vérifier
header-settings-tip-looks = { $settings } : { $first } et { $second } à vérifier
header-new-chat = Nouveau chat
header-new-chat-tip = Commencer une nouvelle conversation sur la photo sélectionnée dans Lightroom
header-revert = Revenir
header-revert-tip = Annuler toutes les étapes de Parvel sur cette photo
header-undo = Annuler
header-undo-tip = Annuler la dernière étape de Parvel
header-no-photo = Aucune photo
header-virtual-copy = copie virtuelle
header-taken = prise le { $date }
header-photo-id = photo { $id }
header-connected = Connecté à Lightroom Classic
header-connected-short = Connecté
header-no-photo-selected = Connecté, aucune photo sélectionnée dans Lightroom
header-no-photo-selected-short = Aucune sélection
header-connecting = Connexion à Lightroom Classic…
header-connecting-short = Connexion…
header-not-connected = Non connecté à Lightroom Classic
header-not-connected-short = Non connecté

## Banners above the message box

chat-switch-pending = { $photo } s’ouvrira à la fin de cette réponse.
chat-switch-pending-photo = Photo { $id }
chat-signed-out-why = { $why } « Se connecter » ouvre @WEB_DOMAIN@ dans votre navigateur.
chat-signed-out = Cet ordinateur n’est connecté à aucun compte. « Se connecter » ouvre @WEB_DOMAIN@ dans votre navigateur.
chat-sign-in = Se connecter
chat-sign-up = S’inscrire
chat-sign-up-tip = Ouvre la page d’inscription de @WEB_DOMAIN@ dans votre navigateur
chat-sign-in-asking = Demande d’un code de connexion…
chat-sign-in-open = Ouvrez { $page } dans votre navigateur et saisissez ce code :
chat-page-open = Ouvrez { $page } dans votre navigateur.
chat-sign-in-opened = Votre navigateur a ouvert { $site }. Vérifiez qu’il affiche ce code, puis approuvez :
chat-sign-in-waiting = En attente de l’approbation…
chat-sign-in-open-again = Rouvrir la page
chat-cancel = Annuler
chat-unreachable = Parvel est injoignable. Nouvel essai…
chat-ok = OK
chat-update-available = Parvel { $version } est disponible.
chat-not-now = Plus tard
chat-download = Télécharger
chat-download-tip = Ouvre la page de téléchargement de @WEB_DOMAIN@ dans votre navigateur
chat-plugin-behind = Le module externe Parvel de Lightroom est plus ancien que cette fenêtre. Redémarrez Lightroom pour terminer la mise à jour de Parvel.
chat-updating = Mise à jour de Parvel…
chat-updating-reopens = Parvel se rouvrira de lui-même une fois la nouvelle version installée.
chat-picking = Placement de points dans la fenêtre de sélection.
chat-picking-count =
    { $n ->
        [one] Placement de points dans la fenêtre de sélection : { $n } point pour l’instant.
       *[other] Placement de points dans la fenêtre de sélection : { $n } points pour l’instant.
    }
chat-picking-show = Afficher
chat-picking-show-tip = Mettre la fenêtre de sélection au premier plan
chat-picking-cancel-tip = Fermer la fenêtre de sélection et remettre les points comme avant
chat-picking-done = Terminé
chat-picking-done-tip = Garder ces points pour votre prochain message

## Mark points, at the left under the message box

chat-points-mark = Placer des points
chat-points-waiting =
    { $n ->
        [one] { $n } point placé accompagnera votre prochain message
       *[other] { $n } points placés accompagneront votre prochain message
    }
chat-points-waiting-short =
    { $n ->
        [one] { $n } point placé
       *[other] { $n } points placés
    }
chat-points-remove = Retirer les points placés

## The empty chat: Parvel’s hello and things to try

chat-welcome-hello = Bonjour, je suis Parvel. Dites-moi quel rendu vous souhaitez pour cette photo, et j’apporte les modifications dans Lightroom sous vos yeux.
chat-welcome-abilities = Je peux travailler la lumière et la couleur, recadrer et redresser, masquer le ciel, le sujet ou les yeux d’une personne, passer en noir et blanc ou essayer un autre profil. Vous ne savez pas par où commencer ? Demandez-moi ce que je changerais. Chaque modification est une étape dans l’Historique de Lightroom, et « Annuler » la retire.
chat-welcome-try = Essayez par exemple :
chat-suggestion-brighter = Rendez-la plus lumineuse et un peu plus chaude
chat-suggestion-sky = Accentuez le bleu du ciel
chat-suggestion-subject = Faites ressortir le sujet
chat-suggestion-straighten = Redressez-la et recadrez un peu plus serré
chat-suggestion-black-and-white = Essayez-la en noir et blanc
chat-suggestion-what-would-you-change = Que changeriez-vous sur cette photo ?
chat-welcome-tip = Astuce : cliquez sur une image de la conversation pour l’agrandir, et placez-y des points pour poser une question sur leur couleur.

## The strength slider under Parvel’s latest edit

chat-strength = Intensité
chat-strength-less = Moins
chat-strength-more = Plus
chat-strength-tip = Intensité de « { $edit } » : faites glisser à votre goût, sans message ni crédits

## The thumbs up and down under Parvel’s latest answer, and the thumbs down’s popover

chat-feedback-good = Bonne réponse
chat-feedback-bad = Mauvaise réponse
chat-feedback-thanks = Merci de votre retour
chat-feedback-text-hint = Qu’est-ce qui n’allait pas ? (facultatif)
chat-feedback-send = Envoyer
chat-feedback-close = Fermer

## The message box

chat-hint-signed-out = Connectez-vous pour discuter avec Parvel
chat-hint = Demandez une retouche ou posez une question sur cette photo
chat-hint-waiting = En attente d’une photo…
chat-send = Envoyer
chat-stop = Arrêter

## Errors in the chat

chat-error-updating-itself = Cette version de Parvel doit être mise à jour. La mise à jour est en cours et Parvel se rouvrira dans un instant.
chat-error-get-credits = Obtenir des crédits
chat-error-buy-credits = Acheter des crédits
chat-error-try-again = Réessayer

## Pictures in the chat

chat-thumb-tip = Cliquez pour l’agrandir
chat-image-missing = (image non disponible)
chat-crop-whole = L’image entière, avec le contour du recadrage actuel
chat-crop-proposal = Proposition de recadrage (non appliquée)

## Questions (a dialog over the chat)

chat-confirm-revert-title = Annuler toutes les étapes de Parvel ?
chat-confirm-revert-body =
    { $steps ->
        [one] La photo redevient telle qu’elle était avant la première étape de Parvel ({ $steps } étape). L’Historique de Lightroom en garde la trace.
       *[other] La photo redevient telle qu’elle était avant la première étape de Parvel ({ $steps } étapes). L’Historique de Lightroom en garde la trace.
    }
chat-confirm-revert = Tout annuler
chat-confirm-revert-anyway-title = Tout annuler quand même ?
chat-confirm-undo-anyway-title = Annuler quand même ?
chat-confirm-changed-by-hand = La photo a été modifiée à la main depuis la dernière étape de Parvel ({ $settings }). Si vous continuez, cette modification sera perdue.
chat-confirm-revert-anyway = Tout annuler quand même
chat-confirm-undo-anyway = Annuler quand même
chat-confirm-sign-out-title = Se déconnecter ?
chat-confirm-sign-out-shared = Cet ordinateur est connecté avec un jeton partagé. La déconnexion le retire de cet ordinateur ; « Se connecter » le rétablit.
chat-confirm-sign-out-body = Cet ordinateur est connecté. La déconnexion retire la connexion de cet ordinateur et de @WEB_DOMAIN@ ; « Se connecter » la rétablit.
chat-confirm-sign-out-body-device = Cet ordinateur ({ $device }) est connecté. La déconnexion retire la connexion de cet ordinateur et de @WEB_DOMAIN@ ; « Se connecter » la rétablit.
chat-confirm-sign-out-body-email = Cet ordinateur est connecté en tant que { $email }. La déconnexion retire la connexion de cet ordinateur et de @WEB_DOMAIN@ ; « Se connecter » la rétablit.
chat-confirm-sign-out-body-device-email = Cet ordinateur ({ $device }) est connecté en tant que { $email }. La déconnexion retire la connexion de cet ordinateur et de @WEB_DOMAIN@ ; « Se connecter » la rétablit.
chat-confirm-sign-out = Se déconnecter
chat-confirm-cancel = Annuler

## The large view: an image of the chat open large

viewer-title-with-message = Image envoyée avec votre message
viewer-title-with-search = Image envoyée avec votre recherche
viewer-title-your-points = Vos points
viewer-title-measured = Mesuré ici
viewer-title-mark-points = Placer des points
viewer-title-close-up = Gros plan { $n }
viewer-title-image = Image
viewer-back = Retour
viewer-back-tip = Retour à la conversation (Échap)
viewer-mark-points = Placer des points
viewer-mark-points-tip = Placer des points sur cette image pour poser une question sur leur couleur
viewer-image = L’image
viewer-image-not-loaded = Impossible de charger l’image.
viewer-overview = Vue d’ensemble de l’image entière
viewer-zoom-fit = Ajuster
viewer-zoom-fit-tip = Afficher l’image entière (Z, ou ⌘0 / Ctrl+0)
viewer-zoom-1-tip = Un pixel de l’image par point, tel que l’agent le mesure (Z)
viewer-zoom-2-tip = Deux points par pixel
viewer-zoom-4-tip = Quatre points par pixel, le zoom maximal

## The point picker (the large view with a list of points)

picker-cancel = Annuler
picker-cancel-tip = Remettre les points comme avant (Échap)
picker-done = Terminé
picker-done-tip = Garder ces points pour votre prochain message (Retour)
picker-clear-all = Tout effacer
picker-clear-all-tip = Retirer tous les points
picker-guidance-first =
    { $max ->
        [one] Cliquez sur la photo pour placer jusqu’à { $max } point.
       *[other] Cliquez sur la photo pour placer jusqu’à { $max } points.
    }
picker-guidance-first-short = Cliquez sur la photo pour placer des points.
picker-count =
    { $max ->
        [one] { $n } point sur { $max }.
       *[other] { $n } points sur { $max }.
    }
picker-guidance-add = { $count } Cliquez sur la photo pour en ajouter un ; faites glisser un point pour le déplacer, cliquez dessus pour le retirer.
picker-guidance-add-move = { $count } Cliquez pour ajouter, faites glisser un point pour le déplacer.
picker-guidance-add-short = { $count } Cliquez pour ajouter, ou sur un point pour le retirer.
picker-guidance-full = { $count } Faites glisser un point pour le déplacer, cliquez dessus pour le retirer.
picker-guidance-full-short = { $count } Cliquez sur un point pour le retirer.
picker-empty = Leurs mesures s’affichent ici. « Terminé » garde les points pour votre prochain message.
picker-replaces =
    { $n ->
        [one] Les points placés ici remplacent le point en attente sur une autre image.
       *[other] Les points placés ici remplacent les { $n } points en attente sur une autre image.
    }
picker-no-reading = Pas de mesure : l’image n’a pas pu être lue
picker-remove-point = Retirer le point { $n }

## Colour readings (a measurement’s line in the chat, the picker’s list of points, the zoom bar)

reading-line = { $label } : L { $l } a { $a } b { $b }, sRGB { $red } { $green } { $blue }
reading-line-flagged = { $reading } ({ $flags })
reading-flag-uneven = irrégulier
reading-flag-clipped = écrêté
reading-flag-beyond-srgb = hors sRGB
reading-flag-separator = { ", " }
reading-flags = ({ $flags })
reading-column-l = L
reading-column-a = a
reading-column-b = b
reading-column-srgb = sRGB
reading-point = point { $n }
reading-here = ici
reading-measured = Mesures — { $spots }
reading-your-points = Vos points — { $spots }
reading-spot-separator = { " ; " }

### The transcript’s lines: statuses, steps, captions, notes, how a turn ended.

## The chat: the status line while a turn runs (one line under the chat, beside a spinner; about 300 pt wide docked, longer text is cut)

status-reading-photo = Lecture de la photo
status-unchanged = Inchangée depuis le dernier rendu ; pas de nouveau rendu
status-rendering = Rendu de la photo
status-preview-out-of-date = L’aperçu de Lightroom n’est pas à jour ; envoyé tel quel
status-no-preview = Lightroom n’a pas d’aperçu de la photo ; rien n’est envoyé
status-rendering-full-size-again = Nouveau rendu en taille réelle pour regarder de plus près
status-rendered = Rendu { $width }x{ $height } depuis l’{ $source } en { $seconds } s
status-rendered-converted = Rendu { $width }x{ $height } depuis l’{ $source } en { $seconds } s, { $colour }
status-rendered-from-preview = aperçu ({ $width }x{ $height })
status-rendered-from-export = exportation
status-rendered-from-export-because = exportation (aperçu : { $why })
status-rendered-colour = converti en sRGB depuis { $profile }
status-computing-ai-selection = Lightroom calcule la sélection par IA
status-rendering-to-measure = Rendu de la photo pour la mesurer
status-rendering-to-compare = Rendu de la photo pour la comparer
status-rendering-full-size = Rendu de la photo en taille réelle
status-crop-drawn = Recadrage dessiné sur l’image précédente : { $path }
catalog-searching = Recherche dans le catalogue…
catalog-going-back = Retour aux photos affichées avant la recherche…

## The chat: one line per thing the agent did (a full line of the chat, wraps)

step-applied = Appliqué : { $name } ({ $changes })
step-applied-unlisted = Appliqué : { $name }
step-changes-separator = { ", " }
step-not-applied = Non appliqué : { $why }
step-not-measured = Non mesuré : { $why }
step-profile-groups = Groupes de profils listés
step-profiles = Recherche de profils correspondant à « { $query } »
step-searched-nothing = Recherche dans le catalogue : aucun résultat
step-searched-shown =
    Recherche dans le catalogue : { $n ->
        [one] { $n } photo, affichée dans « { $collection } »
       *[other] { $n } photos, affichées dans « { $collection } »
    }
step-searched-not-shown =
    Recherche dans le catalogue : { $n ->
        [one] { $n } photo, non affichée
       *[other] { $n } photos, non affichées
    }
step-searched = Recherche dans le catalogue
step-returned = Retour à ce que Lightroom affichait avant la recherche
step-described-search-off = La recherche de photos est désactivée : aucune description lue
step-described-needs-purchase = La recherche de photos s’ouvre après l’achat de crédits : aucune description lue
step-described-needs-plan = La recherche de photos est incluse dans un abonnement : aucune description lue
step-described-this = Description de cette photo lue dans la recherche de photos
step-described-photo = Description de la photo { $id } lue dans la recherche de photos
step-not-described-this = La recherche de photos n’a pas encore de description de cette photo
step-not-described-photo = La recherche de photos n’a pas encore de description de la photo { $id }
step-described = Description lue dans la recherche de photos
step-looked-up = « { $query } » recherché dans l’aide de Lightroom
step-looked-up-nothing = « { $query } » recherché dans l’aide de Lightroom : aucun résultat
step-compared = Photo comparée à son original, avant la première retouche de Parvel
step-nothing-to-compare = Rien à comparer : aucune retouche de Parvel n’est en place
step-looked-closer = Examiné de plus près : { $view }
step-looked-closer-two = Examiné de plus près : { $first } et { $second }
step-looked-closer-separator = { " et " }
step-level = Lignes droites mesurées : { $lines }
step-level-none = Lignes droites mesurées : aucune trouvée
step-level-separator = { " ; " }
step-level-colour =
    { $colour ->
        [red] rouge
        [yellow] jaune
        [cyan] cyan
        [magenta] magenta
        [lime] vert clair
        [orange] orange
       *[white] blanche
    }
step-level-is-level = ligne { $colour } horizontale
step-level-is-plumb = ligne { $colour } verticale
step-level-falls = ligne { $colour } descendant de { $degrees }° vers la droite
step-level-rises = ligne { $colour } montant de { $degrees }° vers la droite
step-level-leans-right = ligne { $colour } penchée de { $degrees }° vers la droite
step-level-leans-left = ligne { $colour } penchée de { $degrees }° vers la gauche

## The chat: captions under the photo’s images (one line under a thumbnail, about 250 pt)

caption-with-your-message = Avec votre message
caption-sent-with-search = Envoyée avec votre recherche
caption-after = Après « { $name } »
caption-after-an-apply = Après une retouche
caption-original = Avant la première retouche de Parvel
caption-now = Maintenant
caption-closer = « { $label } » à { $zoom } %
caption-level = Les lignes droites mesurées, chacune avec une ligne horizontale ou verticale en pointillés
caption-after-undo = Après l’annulation
caption-after-revert = Après avoir tout annulé
caption-photo-now = La photo maintenant

## The chat: notes (a full line of the chat, wraps)

note-undid = Annulé : { $names }.
note-undid-name = « { $name } »
note-names-separator = { ", " }
note-reverted = Toutes les étapes de Parvel ont été annulées ({ $names }).
note-switched = Cette conversation porte désormais sur { $photo }.
note-not-saving-disk-full = Votre disque est plein : cette conversation n’est pas enregistrée. La retouche continue ; libérez de l’espace pour garder vos prochaines conversations.
note-not-saving = Impossible d’enregistrer cette conversation : elle ne sera plus là la prochaine fois. La retouche continue.
note-undo-not-saved-disk-full = Votre disque est plein : Parvel ne peut pas conserver l’annulation de cette retouche et ne l’a donc pas faite. Libérez de l’espace et réessayez.
note-undo-not-saved = Parvel n’a pas pu enregistrer l’annulation de cette retouche et ne l’a donc pas faite. Réessayez.
note-journal-damaged = L’historique d’annulation de Parvel pour cette photo était endommagé et a été réinitialisé. L’Historique de Lightroom conserve toutes les étapes.
note-hand-edit = Vous avez modifié la photo dans Lightroom depuis cette retouche : son intensité ne peut plus être changée ici.
note-render-stale = L’aperçu de cette photo dans Lightroom n’est pas à jour : Parvel en fait donc un rendu exact, ce qui ajoute chaque fois une étape « Exporter » à son Historique. Sélectionner une autre photo dans Lightroom, puis de nouveau celle-ci, corrige le problème.
note-preview-blank = L’aperçu de cette photo dans Lightroom est vide : Parvel fait donc lui-même le rendu de la photo, ce qui ajoute chaque fois une étape « Exporter » à son Historique. Pour réparer l’aperçu, choisissez Bibliothèque › Aperçus › Créer des aperçus de taille standard dans le module Bibliothèque.
note-low-disk-renders = Votre disque « { $drive } » est presque plein ({ $free } libres). Lightroom ne peut pas créer d’aperçus de vos photos tant qu’il n’y a pas plus de place : libérez de l’espace.
note-low-disk = Votre disque « { $drive } » est presque plein ({ $free } libres). Lightroom a besoin de place pour créer des aperçus de vos photos : libérez de l’espace avant de retoucher.
disk-size-megabytes = { $size } Mo
disk-size-gigabytes = { $size } Go
note-analysis-kept =
    Lightroom a conservé ses données d’analyse { $what ->
        [upright] Upright
        [lens-profile] du profil d’objectif
       *[both] Upright et du profil d’objectif
    } sur la photo (elles ne peuvent pas être supprimées hors de Lightroom) ; le réglage est de nouveau désactivé et l’image est inchangée, vérifiée par rapport à un rendu antérieur.
note-ai-elsewhere = En calculant ce masque, Lightroom a aussi mis à jour d’autres résultats d’IA sur la photo : { $results }.
note-ai-elsewhere-separator = { " ; " }
note-points-unmeasured =
    { $n ->
        [one] Votre point placé n’a pas été envoyé : il n’a pas pu être mesuré ({ $error }). Placez-le de nouveau sur la dernière image.
       *[other] Vos { $n } points placés n’ont pas été envoyés : ils n’ont pas pu être mesurés ({ $error }). Placez-les de nouveau sur la dernière image.
    }
note-points-image-too-old =
    { $n ->
        [one] Votre point placé n’a pas été envoyé : l’image sur laquelle il a été placé est trop ancienne pour vérifier qu’il désigne toujours la même chose. Placez-le de nouveau sur la dernière image.
       *[other] Vos { $n } points placés n’ont pas été envoyés : l’image sur laquelle ils ont été placés est trop ancienne pour vérifier qu’ils désignent toujours les mêmes choses. Placez-les de nouveau sur la dernière image.
    }
note-points-framing-changed =
    { $n ->
        [one] Votre point placé n’a pas été envoyé : le cadrage de la photo a changé depuis l’image sur laquelle il a été placé (recadrage, transformation ou orientation). Placez-le de nouveau sur la dernière image.
       *[other] Vos { $n } points placés n’ont pas été envoyés : le cadrage de la photo a changé depuis l’image sur laquelle ils ont été placés (recadrage, transformation ou orientation). Placez-les de nouveau sur la dernière image.
    }

## The chat: how a turn ended without an answer (a full line of the chat, wraps)

ended-call-cap = Arrêt ici : un message ne peut comporter qu’un nombre limité d’étapes. Envoyez-en un autre pour continuer.
ended-cancelled = Arrêté.
ended-refused = Parvel ne peut pas vous aider sur ce point : { $explanation }
ended-refused-plain = Parvel ne peut pas vous aider sur ce point.
ended-truncated = La réponse a été coupée avant la fin. Réessayez, ou demandez moins de choses à la fois.
ended-server-failed = Arrêté : un problème est survenu.
ended-failed = Arrêté : { $why }
ended-out-of-credits = Arrêté : vous n’avez plus de crédits.
ended-out-of-credits-buy = Arrêté : vous n’avez plus de crédits. Achetez des crédits sur { $url }
ended-paused-limit-buy = Arrêté : le rechargement automatique a atteint la limite de ce mois. Achetez des crédits sur { $url }
ended-card-declined-buy = Arrêté : votre carte a été refusée, les crédits n’ont donc pas été ajoutés. Achetez des crédits sur { $url }
ended-reload-pending = Arrêté : les crédits sont en cours d’ajout ; réessayez dans un instant.
ended-out-of-credits-plan = Arrêté : vous n’avez plus de crédits. Choisissez ou améliorez un abonnement sur { $url }

### Errors, the account, credits and billing.

## Errors: a red row in the chat (with Try again where it helps), or the line under the header when Lightroom cannot be reached. Whole sentences; the row wraps

error-ai-update-pending = Lightroom n’a pas d’aperçu utilisable de cette photo, et un rendu exact l’obligerait à demander d’abord la mise à jour des retouches par IA de la photo. Mettez-les à jour avec les flèches tournantes au bout de la barre d’outils du module Développement, ou sélectionnez une autre photo dans Lightroom puis de nouveau celle-ci, et réessayez.
error-unreachable = Parvel est injoignable pour le moment. Vérifiez votre connexion Internet, puis réessayez.
error-server-slow = Parvel n’a pas répondu à temps. Vérifiez votre connexion Internet, puis réessayez.
error-call-in-progress = Parvel termine encore votre dernière demande. Réessayez dans une minute.
error-unsupported-client = Cette version de Parvel doit être mise à jour.
error-out-of-credits = Vous n’avez plus de crédits. Choisissez ou améliorez un abonnement sur @WEB_DOMAIN@, puis réessayez.
error-not-signed-in = Cet ordinateur n’est connecté à aucun compte. Connectez-vous, puis réessayez.
error-busy = Parvel est très sollicité en ce moment. Réessayez dans une minute.
error-sign-in-unchecked = Parvel n’a pas pu vérifier votre connexion pour l’instant. Réessayez dans une minute.
error-cannot-take = Parvel n’a pas pu traiter cette demande. Commencez une nouvelle conversation, ou demandez moins de choses à la fois.
error-server-failed = Un problème est survenu du côté de Parvel. Réessayez dans un instant.
error-crashed = Un problème est survenu dans Parvel. Réessayez, ou commencez une nouvelle conversation.
error-disk-full = Votre disque est plein. Libérez de l’espace, puis réessayez.
error-low-disk = Votre disque « { $drive } » est presque plein ({ $free } libres). Lightroom ne peut pas créer d’aperçus de vos photos tant qu’il n’y a pas plus de place : libérez de l’espace, puis réessayez.
error-window-behind = Cette version de Parvel est plus ancienne que son module externe dans Lightroom et doit être mise à jour.
error-restart-lightroom = Redémarrez Lightroom pour terminer la mise à jour de Parvel.
error-no-bridge = Lightroom Classic n’est pas lancé, ou le module externe Parvel n’est pas activé.
error-not-answering = Le module externe Parvel de Lightroom ne répond pas. Si Lightroom est occupé, patientez un instant ; sinon, rechargez le module externe (Fichier › Gestionnaire de modules externes).
error-no-target-photo = Aucune photo n’est sélectionnée dans Lightroom. Sélectionnez-en une et réessayez.
error-could-not-read = Impossible de lire la photo. Vérifiez que Lightroom Classic est lancé, qu’une photo est sélectionnée et que vous êtes dans le module Développement.
error-original-missing = Lightroom ne trouve pas le fichier original de cette photo : Parvel ne peut donc ni la voir ni la retoucher. S’il se trouve sur un disque non connecté, connectez-le ; ou créez un aperçu dynamique (Bibliothèque › Aperçus › Créer des aperçus dynamiques) pour retoucher sans lui.
error-lightroom = Lightroom n’a pas pu faire ce qui était demandé : { $detail }
error-other = Un problème est survenu : { $detail }
error-stale-image = L’image de cette photo dans Lightroom n’est pas à jour, et Parvel n’a pas pu en faire un rendu exact. Sélectionnez une autre photo dans Lightroom, puis de nouveau celle-ci, et réessayez.
error-stale-image-ai = L’image de cette photo dans Lightroom n’est pas à jour, et un rendu exact obligerait Lightroom à demander d’abord la mise à jour des retouches par IA de la photo. Sélectionnez une autre photo dans Lightroom, puis de nouveau celle-ci, et réessayez. Mettre à jour les retouches par IA (les flèches tournantes au bout de la barre d’outils du module Développement) permet aussi à Parvel d’en faire un rendu exact.
error-other-photo = Lightroom a un autre catalogue ouvert : la photo de cette conversation n’y figure pas. Sélectionnez une photo pour continuer.
error-updating-itself = Parvel se met à jour et se rouvrira dans un instant.
error-needs-update = Cette version de Parvel doit être mise à jour. « Télécharger » ouvre @WEB_DOMAIN@, où vous trouverez la dernière version.
error-signed-out-by-server = Le serveur de Parvel a déconnecté cet ordinateur.
error-snapshot-failed = Impossible d’obtenir une image de la photo pour y placer des points. { $error }
error-strength-failed = Impossible de modifier l’intensité : { $error }
error-undo-failed = Impossible d’annuler : { $error }

## The status line while the window works (left of the Stop button; one line, about 40 characters before it is cut)

state-waiting = En attente de Parvel… { $seconds } s
state-opening = Ouverture de la photo…
state-restoring = Restauration de la photo…
state-rendering = Récupération de la photo depuis Lightroom…
state-stopping = Arrêt…
state-starting = Démarrage…
state-thinking = Réflexion…
state-writing = Rédaction…

## The tag at the far right under the message box: which build and server this is. Shown in a development build, or on a server other than the build’s own

state-server-tag-dev-host = Dév · { $host }
state-server-tag-dev = Dév
state-server-tag-dev-tip = Version de développement : réglages dans « { $folder } », serveur { $server }
state-server-tag-other-tip = Serveur { $server }, qui n’est pas celui de cette version ({ $default })

## The footer’s credits, right of the row under the message box. The first that fits is shown, so each is shorter than the one before. Figures arrive formatted (two decimals: “6.10”)

credits-footer-dollars = { $dollars } dans cette fenêtre
credits-footer-spent = { $spent } crédits dans cette fenêtre
credits-footer-used = { $spent } crédits utilisés
credits-footer-spent-left = { $spent } crédits dans cette fenêtre · { $left } restants
credits-footer-left = { $left } crédits restants
credits-footer-balance = { $left } crédits

## The footer credits’ tooltip

credits-tip-auto-reload = Rechargement automatique : { $auto_reload }.
credits-tip-plan-until = Abonnement { $plan }. Les crédits de ce mois sont valables jusqu’au { $day }.
credits-tip-plan = Abonnement { $plan }.
credits-tip-no-plan-until = Pas encore d’abonnement : choisissez-en un sur { $site }. Les crédits de ce mois sont valables jusqu’au { $day }.
credits-tip-no-plan = Pas encore d’abonnement : choisissez-en un sur { $site }.

## Settings › Account: the account’s facts, label and value (labels about 14 characters)

account-row-signed-in = Connecté
account-row-email = E-mail
account-row-device = Appareil
account-row-plan = Abonnement
account-row-credits = Crédits
account-row-auto-reload = Recharge auto
account-row-month-ends = Fin du mois
account-row-version = Version
account-shared-token = avec un jeton partagé (sans compte)
account-plan-none = Aucun pour l’instant
account-credits-left = { $credits } restants

## When this computer signed in, shown after “signed in” in Settings › Account (“MacBook, signed in 5 minutes ago”)

account-signed-in-just-now = à l’instant
account-signed-in-minutes =
    { $n ->
        [one] il y a { $n } minute
       *[other] il y a { $n } minutes
    }
account-signed-in-hours =
    { $n ->
        [one] il y a { $n } heure
       *[other] il y a { $n } heures
    }
account-signed-in-days =
    { $n ->
        [one] il y a { $n } jour
       *[other] il y a { $n } jours
    }
account-signed-in-on = le { $day }

## Notes about signing in and out, above the message box until dismissed

account-signed-in = Connecté.
account-signed-in-as = Connecté en tant que { $email }.
account-signed-in-warning = Connecté. { $warning }
account-signed-in-as-warning = Connecté en tant que { $email }. { $warning }
account-not-saved = La connexion n’a pas pu être enregistrée ({ $error }) ; elle dure jusqu’à la fermeture de Parvel.
account-nowhere-to-save = La connexion n’a pas pu être enregistrée (Parvel n’a pas de dossier de réglages ici) ; elle dure jusqu’à la fermeture de Parvel.
account-server-refuses = Le serveur de Parvel ({ $server }) n’accepte pas la connexion de { $web }.
account-not-removed = La connexion n’a pas pu être supprimée de { $error }.
account-sign-in-unreachable = Impossible de joindre @WEB_DOMAIN@ ({ $why }).
account-sign-in-expired = Le code de connexion a expiré avant d’être approuvé. Connectez-vous de nouveau pour obtenir un nouveau code.
account-sign-in-denied = La connexion n’a pas été approuvée.
account-sign-in-invalid = Le code de connexion n’a pas été accepté. Connectez-vous de nouveau pour obtenir un nouveau code.
account-sign-in-too-many =
    Trop de codes de connexion ont été demandés depuis cette adresse ; réessayez dans { $minutes ->
        [one] { $minutes } minute
       *[other] { $minutes } minutes
    }.
account-sign-in-too-many-later = Trop de codes de connexion ont été demandés depuis cette adresse ; réessayez plus tard.
account-sign-in-failed = La connexion a échoué : { $why }.
account-sign-in-cancelled = La connexion a été annulée.
account-site-unreachable = le site web est injoignable
account-not-revoked = La connexion n’a pas été révoquée sur @WEB_DOMAIN@ ({ $why }) : elle reste valable jusqu’à ce que vous déconnectiez cet ordinateur sur { $page }.
account-signed-out-problems = Déconnecté ici. { $problems }

## Money and credit packs (credits bought in packs, with auto-reload)

billing-money-cents = { $dollars }
billing-auto-reload-on = Activé : { $reload } sous { $threshold } crédits, { $reloaded } sur { $limit } ce mois-ci
billing-auto-reload-paused = En pause : limite de { $limit } atteinte ce mois-ci
billing-auto-reload-declined = Carte refusée
billing-auto-reload-off = Désactivé

## Out of credits, in the chat (with Buy credits or Get credits and Try again) and in Settings › Account. Buy credits and Get credits are the buttons beside these words

billing-out-of-credits = Vous n’avez plus de crédits.
billing-limit-reached-amount = Le rechargement automatique a atteint la limite de { $limit } de ce mois.
billing-limit-reached = Le rechargement automatique a atteint la limite de ce mois.
billing-card-declined = Votre carte a été refusée, les crédits n’ont donc pas été ajoutés.
billing-reload-pending = Les crédits sont en cours d’ajout ; réessayez dans un instant.
billing-buy-then-try = { $sentence } « Acheter des crédits » ouvre { $site } ; réessayez ensuite.
billing-buy = { $sentence } « Acheter des crédits » ouvre { $site }.
billing-plans-chat =
    { $plan ->
        [none] Vous n’avez plus de crédits. « Obtenir des crédits » ouvre { $site }, où vous pouvez choisir un abonnement. Réessayez ensuite.
        [plan] Vous avez utilisé les crédits de ce mois. « Obtenir des crédits » ouvre { $site }, où vous pouvez passer à un abonnement supérieur pour en avoir plus dès maintenant. Réessayez ensuite.
       *[unknown] Vous n’avez plus de crédits. « Obtenir des crédits » ouvre { $site }, où vous pouvez choisir ou améliorer un abonnement. Réessayez ensuite.
    }
billing-plans-note =
    { $plan ->
        [none] Vous n’avez plus de crédits. « Obtenir des crédits » ouvre { $site }, où vous pouvez choisir un abonnement.
        [plan] Vous avez utilisé les crédits de ce mois. « Obtenir des crédits » ouvre { $site }, où vous pouvez passer à un abonnement supérieur pour en avoir plus dès maintenant.
       *[unknown] Vous n’avez plus de crédits. « Obtenir des crédits » ouvre { $site }, où vous pouvez choisir ou améliorer un abonnement.
    }

## Settings › Photo search, before it is on, under credit packs: what indexing this catalog costs (label and value rows; labels about 14 characters)

billing-row-price = Prix
billing-row-catalog = Ce catalogue
billing-row-credits = Vos crédits
billing-per-thousand = Environ { $credits ->
        [one] { $credits } crédit
       *[other] { $credits } crédits
    } pour { $photos } photos (environ { $price }).
billing-catalog-not-counted = Non compté : Lightroom Classic n’est pas ouvert.
billing-catalog-counting = Comptage des photos…
billing-catalog-none = Aucune photo pour l’instant.
billing-catalog-all-free =
    { $photos ->
        [one] { $photos } photo, entièrement couverte par l’index gratuit.
       *[other] { $photos } photos, toutes couvertes par l’index gratuit.
    }
billing-catalog-photos =
    { $photos ->
        [one] { $photos } photo.
       *[other] { $photos } photos.
    }
billing-catalog-beyond =
    { $photos ->
        [one] { $photos } photo, dont { $paid } au-delà de l’index gratuit : environ { $credits ->
            [one] { $credits } crédit
           *[other] { $credits } crédits
        } (environ { $price }).
       *[other] { $photos } photos, dont { $paid } au-delà de l’index gratuit : environ { $credits ->
            [one] { $credits } crédit
           *[other] { $credits } crédits
        } (environ { $price }).
    }
billing-catalog-cost =
    { $photos ->
        [one] { $photos } photo : environ { $credits ->
            [one] { $credits } crédit
           *[other] { $credits } crédits
        } (environ { $price }).
       *[other] { $photos } photos : environ { $credits ->
            [one] { $credits } crédit
           *[other] { $credits } crédits
        } (environ { $price }).
    }
billing-credits-enough = { $have ->
        [one] { $have } crédit
        [many] { $have } de crédits
       *[other] { $have } crédits
    }, assez pour ce catalogue.
billing-credits-reloads =
    { $reloads ->
        [one] { $have ->
            [one] { $have } crédit
            [many] { $have } de crédits
           *[other] { $have } crédits
        }. Avec le rechargement automatique, environ { $reloads } rechargement de { $reload }.
       *[other] { $have ->
            [one] { $have } crédit
            [many] { $have } de crédits
           *[other] { $have } crédits
        }. Avec le rechargement automatique, environ { $reloads } rechargements de { $reload }.
    }
billing-credits-pauses-limit =
    { $needed ->
        [one] { $have ->
            [one] { $have } crédit
            [many] { $have } de crédits
           *[other] { $have } crédits
        }. Ce catalogue nécessite environ { $needed } rechargement ; la limite est de { $limit } par mois : l’indexation s’interrompt donc vers { $photos } photos, jusqu’à ce que vous relanciez le rechargement automatique.
       *[other] { $have ->
            [one] { $have } crédit
            [many] { $have } de crédits
           *[other] { $have } crédits
        }. Ce catalogue nécessite environ { $needed } rechargements ; la limite est de { $limit } par mois : l’indexation s’interrompt donc vers { $photos } photos, jusqu’à ce que vous relanciez le rechargement automatique.
    }
billing-credits-pauses-left =
    { $needed ->
        [one] { $have ->
            [one] { $have } crédit
            [many] { $have } de crédits
           *[other] { $have } crédits
        }. Ce catalogue nécessite environ { $needed } rechargement ; il en reste { $left } ce mois-ci : l’indexation s’interrompt donc vers { $photos } photos, jusqu’à ce que vous relanciez le rechargement automatique.
       *[other] { $have ->
            [one] { $have } crédit
            [many] { $have } de crédits
           *[other] { $have } crédits
        }. Ce catalogue nécessite environ { $needed } rechargements ; il en reste { $left } ce mois-ci : l’indexation s’interrompt donc vers { $photos } photos, jusqu’à ce que vous relanciez le rechargement automatique.
    }
billing-credits-keeps = { $have ->
        [one] { $have } crédit
        [many] { $have } de crédits
       *[other] { $have } crédits
    }. L’indexation garde { $keep ->
        [one] { $keep } crédit
        [many] { $keep } de crédits
       *[other] { $keep } crédits
    } pour la retouche : elle reprendra dès que vous en aurez acheté d’autres.
billing-credits-covers = { $have ->
        [one] { $have } crédit
        [many] { $have } de crédits
       *[other] { $have } crédits
    }, assez pour environ { $photos } photos. L’indexation s’interrompt ensuite, en gardant { $keep ->
        [one] { $keep } crédit
        [many] { $keep } de crédits
       *[other] { $keep } crédits
    } pour la retouche, jusqu’à ce que vous en achetiez d’autres.
billing-start-indexing = Lancer l’indexation
billing-start-indexing-price = Lancer l’indexation, environ { $price }

### Photo search.

## Photo search: the time left (Settings › Photo search, the row “Time left”)

search-time-under-minute = moins d’une minute
search-time-minutes =
    { $n ->
        [one] environ { $n } minute
       *[other] environ { $n } minutes
    }
search-time-hours =
    { $n ->
        [one] environ { $n } heure
       *[other] environ { $n } heures
    }
search-time-days =
    { $n ->
        [one] environ { $n } jour
       *[other] environ { $n } jours
    }

## Photo search: what indexing is doing, in one sentence (the first line of “This catalog” on Settings › Photo search; room for two or three lines)

search-sentence-off = La recherche de photos est désactivée.
search-sentence-not-signed-in = L’indexation attend que cet ordinateur soit connecté à un compte.
search-sentence-no-catalog = En attente de Lightroom Classic.
search-sentence-updating = Mise à jour de l’index après une mise à jour de Parvel. Cela prend environ une minute, une seule fois.
search-sentence-crashed = L’indexation s’est arrêtée sur une erreur interne. Elle reprendra dans une minute.
search-sentence-crashed-stopped = L’indexation s’est arrêtée sur une erreur interne. Elle reprendra à la prochaine ouverture de Parvel.
search-sentence-scanning = Lecture de votre catalogue. L’indexation commencera ensuite.
search-sentence-indexing = Indexation en arrière-plan.
search-sentence-up-to-date = À jour.
search-sentence-needs-plan = En pause : la recherche de photos est incluse dans un abonnement.
search-sentence-needs-purchase = En pause : la recherche de photos s’ouvre une fois que vous avez acheté des crédits.
search-sentence-paused-battery = En pause pendant le fonctionnement sur batterie.
search-sentence-paused-agent-turn = En pause pendant que Parvel travaille.
search-sentence-paused-point-picker = En pause pendant que vous placez des points.
search-sentence-paused-lightroom-busy = En pause pendant que Lightroom est occupé par ses propres tâches ; nouvelle vérification toutes les quelques minutes.
search-sentence-paused-lightroom-closed = En pause jusqu’à l’ouverture de Lightroom Classic.
search-sentence-paused-by-you = Mise en pause par vous.
search-sentence-paused-server = En pause un instant : Parvel est très sollicité.
search-sentence-paused-low-disk = En pause tant que le disque est presque plein.
search-sentence-paused-lightroom-memory = En pause tant que Lightroom utilise beaucoup de mémoire (le redémarrer la libère).
search-sentence-paused-window-closed = En pause tant que cette fenêtre est fermée.
search-sentence-free-index-used = Votre index gratuit est épuisé.
search-sentence-free-index-other-catalog = Votre index gratuit est utilisé pour un autre catalogue.
search-sentence-no-credits = En pause : vous n’avez plus de crédits.
search-sentence-disk-full = Indexation arrêtée : votre disque est plein. Libérez de l’espace ; l’indexation reprendra d’elle-même.
search-sentence-rebuilding = L’index des photos était endommagé et est en cours de reconstruction à partir de la copie de Parvel.
search-sentence-credits-kept =
    { $n ->
        [one] En pause : l’indexation garde { $n } crédit pour la retouche.
       *[other] En pause : l’indexation garde { $n } crédits pour la retouche.
    }

## Photo search: indexing with credits (Settings › Photo search, “Indexing with credits”)

search-waiting =
    { $n ->
        [one] { $n } photo n’est pas indexée ; l’indexer coûte environ { $credits ->
            [one] { $credits } crédit
           *[other] { $credits } crédits
        }.
       *[other] { $n } photos ne sont pas indexées ; les indexer coûte environ { $credits ->
            [one] { $credits } crédit
           *[other] { $credits } crédits
        }.
    }

## Photo search: the free index (Settings › Photo search, the value of the row “Included”; about 30 letters)

search-free-not-started-limit =
    { $n ->
        [one] Pas commencé (jusqu’à { $n } photo)
       *[other] Pas commencé (jusqu’à { $n } photos)
    }
search-free-not-started = Pas commencé
search-free-used-of =
    { $used ->
        [one] { $used } photo utilisée sur { $n }
       *[other] { $used } photos utilisées sur { $n }
    }
search-free-this-catalog = Utilisé pour ce catalogue
search-free-used = Épuisé
search-free-other-catalog = Utilisé pour un autre catalogue
search-free-none = Aucun pour ce compte

## Photo search: the footer’s line (a small button at the foot of the chat beside a magnifier). Each state has several wordings, longest first: the window shows the longest that fits, so the shorter ones must be shorter (the last of each about 12 letters)

search-footer-crashed = Recherche de photos arrêtée sur une erreur
search-footer-crashed-short = Recherche arrêtée
search-footer-sign-in = Recherche de photos : connectez-vous
search-footer-sign-in-short = Connectez-vous
search-footer-restart = Recherche de photos : redémarrez Lightroom
search-footer-restart-short = Redémarrez Lightroom
search-footer-waiting-lightroom = Recherche de photos : attente de Lightroom
search-footer-waiting-lightroom-short = Attente de Lightroom
search-footer-updating = Recherche de photos : mise à jour de l’index…
search-footer-updating-short = Mise à jour…
search-footer-scanning = Lecture du catalogue : { $seen } sur { $total }
search-footer-scanning-percent = Lecture du catalogue : { $percent }
search-footer-scanning-short = Lecture : { $percent }
search-footer-scanning-shortest = { $percent }
search-footer-indexing = Indexation des photos : { $indexed } sur { $total }
search-footer-indexing-short = Indexation : { $indexed } sur { $total }
search-footer-indexing-percent = Indexation : { $percent }
search-footer-indexing-shortest = { $percent }
search-footer-waiting =
    { $n ->
        [one] En attente de { $n } description
       *[other] En attente de { $n } descriptions
    }
search-footer-waiting-short = Attente : { $n }
search-footer-failed =
    { $n ->
        [one] { $n } photo n’a pas pu être indexée
       *[other] { $n } photos n’ont pas pu être indexées
    }
search-footer-failed-short =
    { $n ->
        [one] { $n } non indexée
       *[other] { $n } non indexées
    }
search-footer-paused = Indexation en pause : { $reason }
search-footer-paused-short = En pause : { $reason }
search-footer-paused-shortest = En pause
search-footer-free-used =
    { $n ->
        [one] Index gratuit épuisé : { $n } photo en attente
       *[other] Index gratuit épuisé : { $n } photos en attente
    }
search-footer-free-used-short = Index épuisé
search-footer-free-other-catalog = Index gratuit utilisé pour un autre catalogue
search-footer-free-other-catalog-short = Index utilisé
search-footer-credits-low = Indexation en pause : peu de crédits
search-footer-credits-low-short = Peu de crédits
search-footer-out-of-credits = Indexation en pause : plus de crédits
search-footer-out-of-credits-short = Plus de crédits
search-footer-disk-full = Indexation arrêtée : le disque est plein
search-footer-disk-full-short = Disque plein
search-footer-rebuilding = Reconstruction de l’index des photos
search-footer-rebuilding-short = Reconstruction

## Photo search: why indexing is paused, in a few words, after “Indexing paused:” or “Paused:” in the footer (about 20 letters)

search-pause-short-battery = sur batterie
search-pause-short-agent-turn = Parvel travaille
search-pause-short-point-picker = placement de points
search-pause-short-lightroom-busy = Lightroom est occupé
search-pause-short-lightroom-closed = Lightroom est fermé
search-pause-short-by-you = par vous
search-pause-short-server = Parvel est occupé
search-pause-short-low-disk = disque presque plein
search-pause-short-lightroom-memory = redémarrez Lightroom
search-pause-short-window-closed = fenêtre fermée
search-pause-short-needs-plan = abonnement requis
search-pause-short-needs-purchase = achetez des crédits

## Photo search: the footer line’s tooltip

search-footer-tip = Recherche de photos : ce que fait l’indexation, et ses réglages
search-footer-tip-words = Recherche de photos : { $words }

## Photo search in the settings’ list: its row’s value at the right (at most about 24 letters)

search-list-off = Désactivée
search-list-on = Activée
search-list-crashed = Arrêtée sur une erreur
search-list-needs-credits = Crédits requis
search-list-needs-plan = Abonnement requis
search-list-paused = En pause
search-list-waits-sign-in = Attend la connexion
search-list-restart = Redémarrez Lightroom
search-list-waits-lightroom = Attend Lightroom
search-list-updating = Mise à jour de l’index
search-list-reading = Lecture du catalogue
search-list-up-to-date = À jour
search-list-indexed = { $percent } indexés
search-list-up-to-date-failed = À jour, { $n } en échec
search-list-paused-battery = En pause sur batterie
search-list-paused-low-disk = En pause : disque plein
search-list-free-used = Index gratuit épuisé
search-list-free-in-use = Index gratuit utilisé
search-list-credits-low = Peu de crédits
search-list-out-of-credits = Plus de crédits
search-list-disk-full = Disque plein
search-list-rebuilding = Reconstruction de l’index

## Settings › Photo search while off: the enable page

search-enable-sentence = Demandez dans la conversation n’importe quelle photo de votre catalogue d’après son contenu, par exemple « photos de chats gris ». Pour cela, Parvel indexe d’abord le catalogue.
search-enable-sent = Ce qui est envoyé
search-enable-sent-words = Un petit aperçu de chaque photo de ce catalogue.
search-enable-goes = Destination
search-enable-goes-words = Au serveur de Parvel, puis au fournisseur d’IA, qui le supprime une fois décrit.
search-enable-kept = Ce qui est conservé
search-enable-kept-words = Les descriptions, sur notre serveur, tant que vous avez un compte (chaque aperçu y est supprimé une fois décrit) ; l’index, sur cet ordinateur.
search-enable-included = Inclus
search-enable-included-words = L’indexation de 100 000 photos au maximum, une fois par compte.
search-enable-runs = Quand l’indexation a lieu
search-enable-runs-words = En arrière-plan, tant que Lightroom Classic et cette fenêtre sont ouverts.
search-needs-plan-line = La recherche de photos est incluse dans un abonnement.
search-needs-purchase-line = La recherche de photos s’ouvre une fois que vous avez acheté des crédits.
search-turn-on = Activer
search-turn-on-tip = Active la recherche de photos et lance l’indexation de ce catalogue
search-start-indexing = Lancer l’indexation
search-start-indexing-waits-tip = Attend que les photos de ce catalogue soient comptées dans Lightroom Classic
search-start-indexing-tip = Active la recherche de photos et lance l’indexation de ce catalogue ; les photos au-delà de l’index gratuit utilisent vos crédits
search-subscribe = S’abonner
search-subscribe-tip = Ouvre les abonnements sur @WEB_DOMAIN@ : la recherche de photos est incluse dans chaque abonnement, Basic et Pro
search-buy-credits = Acheter des crédits
search-buy-credits-tip = Ouvre votre compte sur @WEB_DOMAIN@, où vous achetez des crédits

## Settings › Photo search while on

search-switch = Recherche de photos
search-switch-caption = Demandez dans la conversation n’importe quelle photo d’après son contenu.
search-switch-tip = La désactivation arrête l’indexation et la recherche ; l’index est conservé pour le jour où vous la réactiverez
search-this-catalog = Ce catalogue
search-rendering-previews = Rendu des aperçus : Lightroom crée des aperçus pour les photos qui n’en ont pas (l’étape lente).
search-runs-while = L’indexation fonctionne tant que cette fenêtre et Lightroom Classic sont ouverts ; la fenêtre peut être réduite.
search-resume = Reprendre
search-resume-tip = Reprendre l’indexation
search-pause = Pause
search-pause-tip = Mettre l’indexation en pause
search-row-catalog = Catalogue
search-row-to-send = À envoyer
search-row-being-described = En description
search-row-time-left = Temps restant
search-catalog-photos =
    { $n ->
        [one] { $n } photo
       *[other] { $n } photos
    }
search-catalog-photos-videos =
    { $n ->
        [one] { $n } photo ({ $videos ->
            [one] { $videos } vidéo exclue
           *[other] { $videos } vidéos exclues
        })
       *[other] { $n } photos ({ $videos ->
            [one] { $videos } vidéo exclue
           *[other] { $videos } vidéos exclues
        })
    }
search-progress-reading = Lecture du catalogue : { $seen } sur { $total }
search-progress-indexed =
    { $indexed ->
        [one] { $indexed } photo indexée sur { $total }
       *[other] { $indexed } photos indexées sur { $total }
    }
search-failed =
    { $n ->
        [one] { $n } photo n’a pas pu être indexée
       *[other] { $n } photos n’ont pas pu être indexées
    }
search-failed-caption =
    { $n ->
        [one] Lightroom n’a fourni aucun aperçu, ou Parvel n’a pas pu la décrire. Nouvel essai dans une semaine.
       *[other] Lightroom n’a fourni aucun aperçu, ou Parvel n’a pas pu les décrire. Nouvel essai dans une semaine.
    }
search-retry = Réessayer
search-retry-tip = Recréer et renvoyer leurs aperçus maintenant
search-indexing = Indexation
search-speed = Vitesse
search-speed-gentle = Douce
search-speed-normal = Normale
search-speed-fast = Rapide
search-speed-gentle-caption = Indexe lentement, en laissant presque tout leur temps à Lightroom et à cet ordinateur.
search-speed-normal-caption = Indexe à un rythme régulier pendant que vous travaillez.
search-speed-fast-caption = Indexe aussi vite que Lightroom crée les aperçus ; Lightroom peut sembler plus lent pendant ce temps.
search-pause-on-battery = Pause sur batterie
search-pause-on-battery-caption = L’indexation attend tant que cet ordinateur fonctionne sur batterie.
search-lapsed = La recherche de photos nécessite désormais un abonnement. Les photos déjà indexées restent sur cet ordinateur ; l’indexation et la recherche reprendront une fois que vous serez abonné.
search-lapsed-packs = La recherche de photos nécessite désormais des crédits. Les photos déjà indexées restent sur cet ordinateur ; l’indexation et la recherche reprendront une fois que vous aurez acheté des crédits.

## Settings › Photo search: indexing with credits

search-credits = Indexation avec crédits
search-get-credits = Obtenir des crédits
search-get-credits-tip = Ouvre votre compte sur @WEB_DOMAIN@, où vous pouvez choisir ou améliorer un abonnement
search-credits-caption-packs =
    Les photos que l’index gratuit ne couvre pas sont indexées avec vos crédits, environ { $credits ->
        [one] { $credits } crédit
       *[other] { $credits } crédits
    } pour { $thousand } photos (environ { $price }). L’indexation garde { $kept ->
        [one] { $kept } crédit
       *[other] { $kept } crédits
    } pour la retouche.
search-keep-indexing-priced = Poursuivre l’indexation avec crédits, environ { $price }
search-keep-indexing-priced-tip = Indexe avec vos crédits les photos que l’index gratuit ne couvre pas
search-stop-indexing-credits = Arrêter l’indexation avec crédits
search-stop-indexing-credits-tip = Les photos que l’index gratuit ne couvre pas attendent que vous relanciez l’indexation avec crédits
search-keep-indexing = Poursuivre l’indexation avec crédits
search-keep-indexing-caption =
    Les photos que l’index gratuit ne couvre pas sont indexées avec vos crédits, environ { $credits ->
        [one] { $credits } crédit
       *[other] { $credits } crédits
    } pour { $thousand } photos.
search-cents = { $dollars }

### Settings, the dock and updates.

## The settings popover: its title row, its pages’ names and its footer

settings-back = Retour
settings-back-tip = Retour à tous les réglages (Échap)
settings-close = Fermer
settings-close-tip-esc = Fermer les réglages (Échap)
settings-close-tip = Fermer les réglages
settings-page-list = Réglages
settings-page-general = Général
settings-page-window = Fenêtre
settings-page-search = Recherche de photos
settings-page-account = Compte
settings-footer-version = Parvel { $version }
settings-footer-quit = Quitter Parvel
settings-footer-quit-tip = Fichier › Extras du module externe › { $item } dans Lightroom le rouvre

## The list of areas: each row’s one-line summary under its name (small grey; about 180 pt at the narrowest, cut with “…” when longer: keep them short)

settings-list-general-with-lightroom = S’ouvre avec Lightroom Classic
settings-list-general-by-hand = S’ouvre depuis le menu Fichier
settings-list-window-overlay =
    { $side ->
        [left] Sur les panneaux, à gauche
       *[right] Sur les panneaux, à droite
    }
settings-list-window-sidecar =
    { $side ->
        [left] À côté de Lightroom, à gauche
       *[right] À côté de Lightroom, à droite
    }
settings-list-window-free = Fenêtre libre
settings-list-account-credits = { $credits } crédits restants
settings-list-account-signed-in = Connecté
settings-list-account-signing-in = Connexion…
settings-list-account-checking = Vérification…
settings-list-account-unreachable = Parvel injoignable
settings-list-account-open = Aucune connexion requise
settings-list-account-signed-out = Non connecté

## Settings › General

settings-general-starting = Démarrage
settings-general-open-with-lightroom = Ouvrir avec Lightroom Classic
settings-general-open-with-lightroom-caption = Attend sous forme d’onglet au bord de Lightroom jusqu’à ce que vous cliquiez dessus.
settings-general-open-with-lightroom-tip = Activé : le module externe ouvre Parvel sous forme d’onglet au bord de Lightroom au prochain démarrage de Lightroom. Désactivé : seul Fichier › Extras du module externe › { $item } dans Lightroom l’ouvre.
settings-general-open-with-lightroom-tip-dev = Activé : le module externe de développement ouvre l’application de développement sous forme d’onglet au bord de Lightroom au prochain démarrage de Lightroom. Désactivé : seul Fichier › Extras du module externe › { $item } dans Lightroom l’ouvre.
settings-general-updates = Mises à jour
settings-general-privacy = Confidentialité
settings-general-send-reports = Envoyer les rapports d’erreur
settings-general-send-reports-caption = Seulement ce qui n’a pas fonctionné et la version, jamais vos photos ni vos conversations.

## Settings › General › Updates: the two switches and the line under each

updater-check = Rechercher les nouvelles versions
updater-install = Installer les mises à jour automatiquement
updater-switch-failed = Impossible d’enregistrer ce choix. Réessayez.
updater-install-development = Uniquement dans la version installée de Parvel.
updater-env-off = Désactivé ici par ZIV_TANDEL_UPDATE_CHECK.
updater-install-no-updater = Cette copie n’a pas d’outil de mise à jour : les nouvelles versions sont proposées ici au téléchargement.
updater-install-check-off = Nécessite « Rechercher les nouvelles versions ».
updater-install-offered = Les nouvelles versions sont proposées ici au téléchargement.
updater-install-fallback = Proposées ici au téléchargement jusqu’à ce que l’outil de mise à jour fonctionne de nouveau.
updater-install-os-too-old = La dernière version nécessite un système plus récent que celui de cet ordinateur.
updater-install-silent = Les nouvelles versions s’installent d’elles-mêmes pendant que la fenêtre est fermée.
updater-check-development-on = Activé pour cette version de développement (ZIV_TANDEL_UPDATE_CHECK=on).
updater-check-development = Version de développement : elle ne se met pas à jour elle-même.
updater-check-env-on = Activé ici par ZIV_TANDEL_UPDATE_CHECK.
updater-check-on = Parvel recherche les nouvelles versions sur @WEB_DOMAIN@.
updater-check-off = Parvel ne recherchera pas de nouvelles versions.

## Settings › Account

settings-account-signed-out = Non connecté
settings-account-sign-in-to-start = Connectez-vous pour commencer à retoucher.
settings-account-sign-in = Se connecter
settings-account-sign-in-tip = Ouvre @WEB_DOMAIN@ dans votre navigateur avec un code à approuver
settings-account-sign-up = S’inscrire
settings-account-sign-up-tip = Ouvre la page d’inscription de @WEB_DOMAIN@ dans votre navigateur
settings-account-both-open = Les deux ouvrent @WEB_DOMAIN@ dans votre navigateur.
settings-account-signing-in = Connexion…
settings-account-check-code = Vérifiez que votre navigateur affiche { $code }, puis approuvez-le sur cette page.
settings-account-asking-code = Demande d’un code de connexion à @WEB_DOMAIN@…
settings-account-cancel = Annuler
settings-account-checking = Vérification de la connexion…
settings-account-unreachable = Parvel est injoignable pour le moment
settings-account-unreachable-retry = Nouvel essai dans quelques secondes…
settings-account-open = Aucune connexion requise
settings-account-open-caption = Ce serveur accepte cet ordinateur sans compte.
settings-account-signed-in = Connecté
settings-account-device-since = { $device }, connecté { $when }
settings-account-since = Connecté { $when }
settings-account-credits = Crédits
settings-account-credits-left = { $credits } crédits restants
settings-account-buy-credits = Acheter des crédits
settings-account-buy-credits-tip = Votre compte sur @WEB_DOMAIN@ : achetez des crédits, configurez le rechargement automatique et consultez votre facturation
settings-account-get-credits = Obtenir des crédits
settings-account-get-credits-tip = Votre compte sur @WEB_DOMAIN@, pour choisir ou améliorer un abonnement
settings-account-account = Compte
settings-account-account-tip = Votre compte sur @WEB_DOMAIN@ : abonnement, crédits et facturation
settings-account-devices = Appareils
settings-account-devices-tip = Les ordinateurs connectés à votre compte, sur @WEB_DOMAIN@
settings-account-sign-out-caption = La déconnexion retire cet ordinateur de votre compte.
settings-account-sign-out = Se déconnecter

## Settings › Window: where the window sits

settings-window-where = Emplacement
settings-window-tile-sidecar = À côté
settings-window-tile-overlay = Sur panneaux
settings-window-tile-free = Libre
settings-window-tile-sidecar-tip = À côté de la fenêtre de Lightroom, aussi haute que ses panneaux
settings-window-tile-overlay-tip = Dans la fenêtre de Lightroom, sur la colonne de panneaux de ce côté
settings-window-tile-free-tip = Une fenêtre que vous placez vous-même
settings-window-caption = { $meaning } { $then }
settings-window-means-sidecar =
    { $side ->
        [left] À côté de la fenêtre de Lightroom, à sa gauche, en lui laissant toute sa place.
       *[right] À côté de la fenêtre de Lightroom, à sa droite, en lui laissant toute sa place.
    }
settings-window-means-overlay =
    { $side ->
        [left] Recouvre la colonne de panneaux de gauche de Lightroom.
       *[right] Recouvre la colonne de panneaux de droite de Lightroom.
    }
settings-window-means-free = Une fenêtre indépendante, que vous pouvez déplacer où vous voulez.
settings-window-other-side =
    { $side ->
        [left] À côté de la fenêtre de Lightroom, à sa gauche : il n’y a pas de place à sa droite. Faites glisser le bord extérieur pour changer la largeur.
       *[right] À côté de la fenêtre de Lightroom, à sa droite : il n’y a pas de place à sa gauche. Faites glisser le bord extérieur pour changer la largeur.
    }
settings-window-drag = Faites glisser son bord extérieur pour changer la largeur.
settings-window-click-collapses = Cliquez dans Lightroom et elle se réduit en onglet.
settings-window-covers-for-now = Pour l’instant, elle recouvre les panneaux de Lightroom : Lightroom est en plein écran, ou il n’y a pas de place à côté.
settings-window-over-full-screen = Sur les panneaux de Lightroom tant que Lightroom est en plein écran.
settings-window-close-becomes-tab = Fermez-la pendant que Lightroom est ouvert et elle devient un onglet au bord de Lightroom.
settings-window-free-for-now = Une fenêtre libre pour l’instant.
settings-window-tab-needs-permission = Pour devenir un onglet au bord de Lightroom, elle a besoin de l’autorisation Accessibilité.
settings-window-needs-permission = Cela nécessite l’autorisation Accessibilité ; d’ici là, c’est une fenêtre libre.
settings-window-waiting = Lightroom Classic n’est pas ouvert : elle s’y ancrera dès qu’il le sera.
settings-window-hidden = Masquée tant que la fenêtre de Lightroom l’est.
settings-window-side = Côté
settings-window-side-caption = De quel côté de la fenêtre de Lightroom elle se place, et où attend son onglet.
settings-window-side-left = Gauche
settings-window-side-right = Droite
settings-window-height = Hauteur
settings-window-height-free = Une fenêtre libre garde la taille que vous lui donnez.
settings-window-height-custom = Vos propres bords haut et bas.
settings-window-height-panels = Aussi haute que la colonne de panneaux de Lightroom.
settings-window-height-custom-waits = Vos propres bords haut et bas, modifiables quand Parvel est placé contre Lightroom Classic.
settings-window-height-panels-waits = Aussi haute que la colonne de panneaux de Lightroom. « Personnalisée » se règle quand Parvel est placé contre Lightroom Classic.
settings-window-height-choice-panels = Panneaux Lightroom
settings-window-height-choice-panels-short = Panneaux
settings-window-height-choice-panels-tip = Aussi haute que la colonne de panneaux de Lightroom
settings-window-height-choice-custom = Personnalisée
settings-window-calibrate = Calibrer…
settings-window-calibrate-tip = Régler le haut et le bas en faisant glisser les bords de la fenêtre
settings-window-collapse = Réduire quand je clique dans Lightroom
settings-window-collapse-over = Échap ou l’onglet la réduit à tout moment.
settings-window-collapse-free = Uniquement sur les panneaux. Une fenêtre libre se réduit avec Échap ou son bouton de fermeture.
settings-window-collapse-beside = Uniquement sur les panneaux. Ici, Échap ou l’onglet la réduit.

## The dock’s banners above the message box

dock-open-item = Ouvrir Parvel
dock-open-item-dev = Ouvrir Parvel Dev
dock-permission = Pour se placer à côté de Lightroom Classic, Parvel a besoin de l’autorisation Accessibilité : activez Parvel dans Réglages Système › Confidentialité et sécurité › Accessibilité. D’ici là, c’est une fenêtre libre.
dock-permission-open = Ouvrir Réglages Système
dock-permission-free = Fenêtre libre
dock-permission-not-now = Plus tard
dock-permission-not-now-tip = Masquer Parvel pour l’instant. Fichier › Extras du module externe › { $item } dans Lightroom l’affiche de nouveau
dock-closed = Lightroom Classic s’est fermé. Parvel se replacera à côté de lui à sa réouverture.
dock-closed-ok = OK
dock-calibrating = Faites glisser les bords haut et bas de cette fenêtre pour les aligner sur les panneaux de Lightroom.
dock-calibrating-done = Terminé
dock-calibrating-reset = Par défaut
dock-calibrating-reset-tip = Suivre de nouveau les panneaux de Lightroom

## The tab on Lightroom’s edge (16 pt wide; its words are its tooltip and its name for assistive technology)

tab-collapse = Réduire en onglet au bord de Lightroom (Échap)
tab-show-working = Afficher Parvel (en cours…)
tab-show-unread = Afficher Parvel (nouvelle réponse)
tab-show = Afficher Parvel
