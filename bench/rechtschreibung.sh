#!/usr/bin/env bash
# The spell check (wblesen --text) side by side with hunspell and its German
# dictionary (de_DE), on a text no one here wrote: about 1 MB of the prose of
# the German manual pages (manpages-de), set by groff, lines of eight words or
# more that are mostly words, each once, every sixth of them. wblesen checks
# against Debian's German list (ngerman) as wbliste and quillo build it.
#   bench/rechtschreibung.sh [RUNS]    hyperfine runs per timing (default 10)
# Prints, for both checkers:
#  1. words flagged per 1,000 tokens of the text (each word once per line);
#  2. 500 words of the text that both accept, each with one typical error
#     put in (the kinds in fehlerarten below), how many each flags and how
#     often the right word is its first suggestion or among its first five;
#  3. every 20th word of ngerman of 12 letters or more left out of the
#     list: how many of them the checker accepts as compounds, and how many
#     it flags with the s of a joint after -ung, -heit, ... taken out;
#  4. the times: a text of one line, the 1 MB without suggestions (hunspell
#     -l), with suggestions for every flagged word (hunspell -a), and the
#     peak memory.
# WBLESEN=path/to/wblesen measures another build.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
laeufe="${1:-10}"
"$top/.ci/install-deps.sh" base rechtschreibung
(cd "$top" && cmake --preset release >/dev/null && cmake --build --preset release >/dev/null)
bin="$top/build/release/bin"
wblesen="$(realpath "${WBLESEN:-$bin/wblesen}")"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/quillo-rechtschreibung.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

"$bin/wbliste" /usr/share/dict/ngerman ngerman.txt >/dev/null
"$bin/quillo" ngerman.txt >/dev/null
echo "Wörterbuch: ngerman, $(stat -c %s deutsch.wb) Bytes"

# The prose of the manual pages, in the order of their files.
for f in $(find /usr/share/man/de -name '*.gz' | LC_ALL=C sort); do
  zcat "$f" | groff -k -man -Tutf8 -rHY=0 -rLL=4000n -P-cbou 2>/dev/null || true
done >alle.txt
python3 - <<'PY'
import re
gesehen, zeilen = set(), []
for zeile in open("alle.txt", encoding="utf-8", errors="replace"):
    t = zeile.strip()
    w = t.split()
    if len(w) < 8 or t in gesehen:
        continue
    gesehen.add(t)
    rein = sum(1 for x in w if re.fullmatch(r"[A-Za-zÄÖÜäöüß,.;:()„“\"'-]+", x))
    if rein >= 0.7 * len(w):
        zeilen.append(t)
auswahl, n = [], 0
for i, t in enumerate(zeilen):
    if i % 6:
        continue
    b = len(t.encode()) + 1
    if n + b > 1048576:
        break
    auswahl.append(t)
    n += b
open("prosa.txt", "w", encoding="utf-8").write("\n".join(auswahl) + "\n")
# The one-line text: the first line of ten words or more.
open("zeile.txt", "w", encoding="utf-8").write(next(t for t in auswahl if len(t.split()) >= 10) + "\n")
PY
echo "Text: $(stat -c %s prosa.txt) Bytes, $(wc -l <prosa.txt) Zeilen, $(wc -w <prosa.txt) Token"

"$wblesen" --text --ohne-vorschlaege prosa.txt deutsch.wb >wb_gemeldet.txt || true
# hunspell -a, each line behind ^ so that none is read as a command; timed,
# beside wblesen with suggestions for every flagged word (each once, as
# hunspell -a takes many minutes).
sed 's/^/^/' prosa.txt >prosa_a.txt
t0=$(date +%s%N)
"$wblesen" --text prosa.txt deutsch.wb >wb_vorschlaege.txt || true
t1=$(date +%s%N)
hunspell -d de_DE -a <prosa_a.txt >hs_a.txt
t2=$(date +%s%N)

python3 - "$wblesen" <<'PY'
import random, re, subprocess, sys
wblesen = sys.argv[1]
token = sum(len(z.split()) for z in open("prosa.txt", encoding="utf-8"))

def hunspell_zeilen(name):
    # Per input line, the words hunspell flags (& and #), with its suggestions.
    zeilen, aktuell = [], []
    for z in open(name, encoding="utf-8", errors="replace").read().split("\n")[1:]:
        if z == "":
            zeilen.append(aktuell)
            aktuell = []
        elif z[0] in "&#":
            teile = z.split(" ")
            vorschlaege = z.split(": ", 1)[1].split(", ") if z[0] == "&" else []
            aktuell.append((teile[1], vorschlaege))
    return zeilen

wb = set()
for z in open("wb_gemeldet.txt", encoding="utf-8"):
    m = re.match(r"Zeile (\d+): (.*)$", z.rstrip("\n"))
    wb.add((int(m.group(1)), m.group(2)))
hs = set()
for i, zeile in enumerate(hunspell_zeilen("hs_a.txt")):
    for w, _ in zeile:
        hs.add((i + 1, w))
print()
print("1. Gemeldet je 1.000 Token (jedes Wort einmal je Zeile):")
print("   wblesen  %6d, %6.1f je 1.000" % (len(wb), 1000.0 * len(wb) / token))
print("   hunspell %6d, %6.1f je 1.000" % (len(hs), 1000.0 * len(hs) / token))

# Words of the text both accept, then one typical error put into each.
rng = random.Random(19)
woerter = sorted({w for z in open("prosa.txt", encoding="utf-8")
                  for w in re.findall(r"(?<![\w-])[A-Za-zÄÖÜäöüß]{5,}(?![\w-])", z)})
rng.shuffle(woerter)
kandidaten = woerter[:3000]
open("kandidaten.txt", "w", encoding="utf-8").write("\n".join(kandidaten) + "\n")
aus = subprocess.run([wblesen, "--text", "--ohne-vorschlaege", "kandidaten.txt", "deutsch.wb"],
                     capture_output=True, text=True).stdout
wb_falsch = {z.split(": ", 1)[1] for z in aus.splitlines()}
aus = subprocess.run(["hunspell", "-d", "de_DE", "-l", "kandidaten.txt"],
                     capture_output=True, text=True).stdout
hs_falsch = set(aus.split())
beide = [w for w in kandidaten if w not in wb_falsch and w not in hs_falsch]

KONS = "bcdfgklmnprstz"
NACHBARN = {}
reihen = ["qwertzuiopü", "asdfghjklöä", "yxcvbnm"]
for r, reihe in enumerate(reihen):
    for i, c in enumerate(reihe):
        n = set()
        for r2 in (r - 1, r, r + 1):
            if 0 <= r2 < 3:
                for j in (i - 1, i, i + 1):
                    if 0 <= j < len(reihen[r2]) and reihen[r2][j] != c:
                        n.add(reihen[r2][j])
        NACHBARN[c] = sorted(n)

def ersetze_eins(w, alt, neu):
    stellen = [m.start() for m in re.finditer(alt, w)]
    if not stellen:
        return None
    i = rng.choice(stellen)
    return w[:i] + neu + w[i + len(alt):]

def umlaut_umschrift(w):
    for u, e in (("ä", "ae"), ("ö", "oe"), ("ü", "ue"), ("ß", "ss")):
        if u in w:
            return ersetze_eins(w, u, e)
def umlaut_ohne_punkte(w):
    for u, e in (("ä", "a"), ("ö", "o"), ("ü", "u")):
        if u in w:
            return ersetze_eins(w, u, e)
def doppel_einfach(w):
    stellen = [i for i in range(1, len(w)) if w[i] == w[i - 1] and w[i] in KONS]
    return w[:stellen[0]] + w[stellen[0] + 1:] if stellen else None
def einfach_doppel(w):
    stellen = [i for i in range(1, len(w) - 1) if w[i] in KONS and w[i - 1] in "aeiouäöü"
               and w[i + 1] != w[i] and w[i - 1] != w[i]]
    if not stellen:
        return None
    i = rng.choice(stellen)
    return w[:i] + w[i] + w[i:]
def klein(w):
    return w[0].lower() + w[1:] if w[0].isupper() else None
def tausch(w):
    stellen = [i for i in range(1, len(w) - 1) if w[i] != w[i + 1]]
    if not stellen:
        return None
    i = rng.choice(stellen)
    return w[:i] + w[i + 1] + w[i] + w[i + 2:]
def fuge(w):
    m = re.search(r"(ungs|heits|keits|ions|täts|schafts)(?=[a-zäöü]{3})", w)
    return w[:m.end() - 1] + w[m.end():] if m else None
def weg(w):
    i = rng.randrange(1, len(w))
    return w[:i] + w[i + 1:]
def nachbar(w):
    stellen = [i for i in range(1, len(w)) if w[i] in NACHBARN]
    if not stellen:
        return None
    i = rng.choice(stellen)
    return w[:i] + rng.choice(NACHBARN[w[i]]) + w[i + 1:]
def dazu(w):
    i = rng.randrange(1, len(w))
    c = w[i - 1].lower()
    return w[:i] + rng.choice(NACHBARN.get(c, ["e"])) + w[i:]

fehlerarten = [("ä/ö/ü/ß als ae/oe/ue/ss", umlaut_umschrift), ("Umlaut ohne Punkte", umlaut_ohne_punkte),
               ("Doppelkonsonant einfach", doppel_einfach), ("Konsonant verdoppelt", einfach_doppel),
               ("Nomen klein", klein), ("Buchstaben vertauscht", tausch), ("Fugen-s fehlt", fuge),
               ("Buchstabe fehlt", weg), ("Nachbartaste", nachbar), ("Buchstabe zu viel", dazu)]
paare = []
k = 0
for w in beide:
    if len(paare) == 500:
        break
    for versuch in range(len(fehlerarten)):
        name, f = fehlerarten[(k + versuch) % len(fehlerarten)]
        falsch = f(w)
        if falsch and falsch != w and falsch.lower() != w.lower() or (falsch and name == "Nomen klein"):
            paare.append((name, w, falsch))
            k = (k + versuch + 1) % len(fehlerarten)
            break
open("falsch.txt", "w", encoding="utf-8").write("\n".join(p[2] for p in paare) + "\n")
open("falsch_a.txt", "w", encoding="utf-8").write("\n".join("^" + p[2] for p in paare) + "\n")
aus = subprocess.run([wblesen, "--text", "falsch.txt", "deutsch.wb"], capture_output=True, text=True).stdout
wb_v = {}
for z in aus.splitlines():
    m = re.match(r"Zeile (\d+): (.*?)(?: -> (.*))?$", z)
    wb_v[int(m.group(1))] = m.group(3).split(", ") if m.group(3) else []
hs_zeilen = hunspell_zeilen_text = None
subprocess.run("hunspell -d de_DE -a <falsch_a.txt >hs_falsch.txt", shell=True, check=True)
hs_zeilen = hunspell_zeilen("hs_falsch.txt")

def zaehle(vorschlaege_von):
    gemeldet = erster = fuenf = 0
    for i, (_, richtig, _) in enumerate(paare):
        v = vorschlaege_von(i)
        if v is None:
            continue
        gemeldet += 1
        erster += 1 if v[:1] == [richtig] else 0
        fuenf += 1 if richtig in v[:5] else 0
    return gemeldet, erster, fuenf

def wb_von(i):
    return wb_v.get(i + 1)
def hs_von(i):
    z = hs_zeilen[i] if i < len(hs_zeilen) else []
    return z[0][1] if z else None

print()
print("2. %d eingestreute Fehler in Wörtern, die beide annehmen (aus %d Kandidaten):" % (len(paare), len(beide)))
print("   %-26s %5s | %-22s | %-22s" % ("Fehlerart", "Zahl", "wblesen gem./1./Top5", "hunspell gem./1./Top5"))
for name, _ in fehlerarten + [("alle", None)]:
    idx = [i for i, p in enumerate(paare) if p[0] == name or name == "alle"]
    def z(von):
        g = e = f = 0
        for i in idx:
            v = von(i)
            if v is None:
                continue
            g += 1
            e += v[:1] == [paare[i][1]]
            f += paare[i][1] in v[:5]
        return "%4d %4d %4d" % (g, e, f)
    print("   %-26s %5d | %-22s | %-22s" % (name, len(idx), z(wb_von), z(hs_von)))
PY

# Compounds: every 20th word of ngerman of 12 letters or more is left out of
# the list, and the dictionary built without them; how many of them the
# checker accepts as compounds of the others, and how many it flags once
# the s of a joint that must be there (-ungs-, -heits-, ...) is taken out.
python3 - "$wblesen" "$bin" <<'PY'
import re, subprocess, sys
wblesen = sys.argv[1]
woerter = [w.strip() for w in open("/usr/share/dict/ngerman", encoding="utf-8")]
lang = [w for w in woerter if len(w) >= 12 and re.fullmatch(r"[A-Za-zÄÖÜäöüß]+", w)]
weg = set(lang[::20])
open("ohne.txt", "w", encoding="utf-8").write("\n".join(w for w in woerter if w not in weg) + "\n")
subprocess.run("'%s' ohne.txt ohne_liste.txt >/dev/null && mkdir -p ohne && cd ohne && rm -f deutsch.wb && '%s' ../ohne_liste.txt >/dev/null"
               % (sys.argv[2] + "/wbliste", sys.argv[2] + "/quillo"),
               shell=True, check=True)
heraus = sorted(weg)
fugen = []
for w in heraus:
    m = re.search(r"(ung|heit|keit|ion|tät|schaft|ling|tum)s(?=[a-zäöü]{3})", w)
    if m:
        fugen.append(w[:m.end() - 1] + w[m.end():])
def gemeldet(datei, woerter, wb):
    open(datei, "w", encoding="utf-8").write("\n".join(woerter) + "\n")
    if wb:
        aus = subprocess.run([wblesen, "--text", "--ohne-vorschlaege", datei, wb], capture_output=True, text=True).stdout
        return len(aus.splitlines())
    aus = subprocess.run(["hunspell", "-d", "de_DE", "-l", datei], capture_output=True, text=True).stdout
    return len(aus.split())
print()
print("3. Zusammensetzungen: %d Wörter von ngerman (12 Buchstaben und mehr) aus der Liste genommen:" % len(heraus))
a = gemeldet("heraus.txt", heraus, "ohne/deutsch.wb")
h = gemeldet("heraus.txt", heraus, None)
print("   angenommen: wblesen (ohne sie im Wörterbuch) %d (%.1f %%), hunspell (eigenes Wörterbuch) %d (%.1f %%)"
      % (len(heraus) - a, 100.0 * (len(heraus) - a) / len(heraus), len(heraus) - h, 100.0 * (len(heraus) - h) / len(heraus)))
a = gemeldet("fugen.txt", fugen, "ohne/deutsch.wb")
b = gemeldet("fugen.txt", fugen, "deutsch.wb")
h = gemeldet("fugen.txt", fugen, None)
print("   %d davon mit Fugen-s nach -ung, -heit, ..., das s herausgenommen: gemeldet wblesen %d (%.1f %%; mit vollem Wörterbuch %d), hunspell %d (%.1f %%)"
      % (len(fugen), a, 100.0 * a / len(fugen), b, h, 100.0 * h / len(fugen)))
PY

echo
echo "4. Zeiten (hyperfine, $laeufe Läufe; Median) und Spitzenspeicher:"
hyperfine -N -w 2 -r "$laeufe" --export-json zeile.json \
  "$wblesen --text zeile.txt deutsch.wb" "hunspell -d de_DE -l zeile.txt" -i >/dev/null 2>&1
hyperfine -N -w 1 -r "$laeufe" --export-json prosa.json \
  "$wblesen --text --ohne-vorschlaege prosa.txt deutsch.wb" "hunspell -d de_DE -l prosa.txt" -i >/dev/null 2>&1
python3 - <<'PY'
import json
for name, titel in (("zeile", "eine Zeile"), ("prosa", "1 MB ohne Vorschläge")):
    r = json.load(open(name + ".json"))["results"]
    a, b = r[0]["median"], r[1]["median"]
    print("   %-22s wblesen %8.1f ms, hunspell %8.1f ms, Verhältnis %.3f" % (titel, a * 1e3, b * 1e3, a / b))
PY
awk -v a=$((t1 - t0)) -v b=$((t2 - t1)) 'BEGIN { printf "   %-22s wblesen %8.1f ms, hunspell %8.1f ms, Verhältnis %.3f\n", "1 MB mit Vorschlägen", a / 1e6, b / 1e6, a / b }'
for befehl in "$wblesen --text zeile.txt deutsch.wb" "hunspell -d de_DE -l zeile.txt" \
  "$wblesen --text --ohne-vorschlaege prosa.txt deutsch.wb" "hunspell -d de_DE -l prosa.txt"; do
  # shellcheck disable=SC2086
  /usr/bin/time -f "%M" -o speicher.txt $befehl >/dev/null || true
  printf '   Spitze %-60s %6.1f MB\n' "${befehl##*/}" "$(tail -n 1 speicher.txt | awk '{ print $1 / 1024 }')"
done
