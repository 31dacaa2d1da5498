;;; test.el --- wblesen as the spell checker of Emacs  -*- lexical-binding: t -*-
;;
;; Run by test.sh: emacs --batch -Q -l test.el, with the programs and files
;; in the environment (WBLESEN, WOERTERBUCH, EIGENE, EIGENE_FEHLERHAFT, TEXT,
;; AUSGABE). Checks
;; TEXT with flyspell (both ways it has: word by word through ispell -a, and
;; a large region through ispell -l), with ispell-buffer and with ispell-word,
;; the keys a user types given in advance, and writes what it saw to AUSGABE.

(require 'ispell)
(require 'flyspell)
(require 'seq)
(require 'subr-x)

(defvar wb-zeilen nil "What was seen, newest first.")

(defun wb-notiere (format-string &rest args)
  (push (apply #'format format-string args) wb-zeilen))

(defun wb-stelle (pos)
  "Line:column of POS, as a user finds it."
  (save-excursion
    (goto-char pos)
    (format "%d:%d" (line-number-at-pos) (current-column))))

(setq ispell-program-name (getenv "WBLESEN")
      ispell-local-dictionary-alist
      `(("deutsch-wb" "[[:alpha:]]" "[^[:alpha:]]" "[']" nil
         ("-d" ,(getenv "WOERTERBUCH")) nil utf-8))
      ispell-dictionary "deutsch-wb"
      ispell-personal-dictionary (getenv "EIGENE")
      ispell-silently-savep t
      ;; Without colours (batch), ispell highlights a word by taking it out
      ;; and putting it back, which moves the markers a replacement uses.
      ispell-highlight-p nil
      flyspell-issue-message-flag nil
      flyspell-issue-welcome-flag nil)

(defun wb-flyspell (wie)
  "Runs flyspell over the buffer and notes each word it marked."
  (flyspell-delete-all-overlays)
  (flyspell-buffer)
  (dolist (o (sort (seq-filter #'flyspell-overlay-p
                               (overlays-in (point-min) (point-max)))
                   (lambda (a b) (< (overlay-start a) (overlay-start b)))))
    (wb-notiere "flyspell %s: %s %s" wie
                (buffer-substring-no-properties (overlay-start o) (overlay-end o))
                (wb-stelle (overlay-start o)))))

;; What ispell offers for a word, noted as it is shown to the user.
(advice-add 'ispell-command-loop :before
            (lambda (miss _guess word start _end)
              (wb-notiere "angeboten: %s %s: %s" word (wb-stelle start)
                          (string-join miss ", "))))

(defun wb-tasten (keys)
  "The keys the user types next."
  (setq unread-command-events (listify-key-sequence keys)))

(defun wb-wort (wort keys)
  "ispell-word on WORT, the user typing KEYS."
  (goto-char (point-min))
  (search-forward wort)
  (backward-char 1)
  (wb-tasten keys)
  (ispell-word nil t)
  (setq unread-command-events nil))

(defun wb-datei (datei)
  (with-temp-buffer
    (let ((coding-system-for-read 'utf-8))
      (insert-file-contents datei))
    (string-trim-right (buffer-string))))

(condition-case fehler
    (progn
      ;; In the selected window, where ispell shows its choices beside it.
      (switch-to-buffer (get-buffer-create "text"))
      (let ((coding-system-for-read 'utf-8))
        (insert-file-contents (getenv "TEXT")))
      (text-mode)
      (flyspell-mode 1)
      ;; Word by word, then a region large enough for ispell -l.
      (let ((flyspell-large-region most-positive-fixnum))
        (wb-flyspell "wortweise"))
      (let ((flyspell-large-region 1))
        (wb-flyspell "als Liste"))
      ;; ispell-buffer sends whole lines and finds each word by its
      ;; offset: one space for each word to leave it as it is.
      (wb-tasten "    ")
      (ispell-buffer)
      (setq unread-command-events nil)
      ;; The first suggestion; the word into the own list; accepted for
      ;; the session.
      (wb-wort "Strase" "0 ")
      (wb-wort "Quillo" "i")
      (wb-wort "spatzieren" "a")
      (wb-notiere "eigene Liste: %s"
                  (string-join (split-string (wb-datei (getenv "EIGENE")) "\n") ", "))
      (let ((flyspell-large-region most-positive-fixnum))
        (wb-flyspell "danach"))
      (wb-notiere "Text danach: %s"
                  (string-join (split-string (string-trim-right (buffer-string)) "\n")
                               " / "))
      (ispell-kill-ispell t)
      ;; A line of the own list that cannot be a word: the message is what
      ;; Emacs shows, and no session starts.
      (setq ispell-personal-dictionary (getenv "EIGENE_FEHLERHAFT"))
      (condition-case meldung
          (progn (wb-wort "Wald" "")
                 (wb-notiere "fehlerhafte Liste: keine Meldung"))
        ;; The line that names the list's line (Emacs shows what came
        ;; before it gave up, newest first).
        (error (dolist (zeile (split-string (error-message-string meldung) "\n"))
                 (when (string-match-p "Zeile" zeile)
                   (wb-notiere "fehlerhafte Liste: %s"
                               (replace-regexp-in-string
                                (regexp-quote (getenv "EIGENE_FEHLERHAFT")) "LISTE"
                                zeile))))))
      (ispell-kill-ispell t))
  (error (wb-notiere "Fehler: %S" fehler)))

(let ((coding-system-for-write 'utf-8))
  (with-temp-file (getenv "AUSGABE")
    (insert (string-join (reverse wb-zeilen) "\n") "\n")))
