#!/usr/bin/python3
"""Makes the small font files the font tests read (libs/ui/view/tests/fixtures/fonts).

Each is a subset of an installed Debian font holding a handful of glyphs: the
script's probe character, a Han character the scripts share (山), and a few
Latin letters. Needs fontTools (Debian: python3-fonttools) and the packages
fonts-noto-cjk, fonts-tlwg-loma-otf and fonts-dejavu-core.

  tools/font_fixtures.py [OUT]   (default: libs/ui/view/tests/fixtures/fonts)

Two trees are made: linux/ mirrors the Linux font paths, mac/ the macOS font
and asset folders, with one collection whose faces are named only in
Japanese-language name entries.
"""
import os, sys
from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

OUT = sys.argv[1] if len(sys.argv) > 1 else "libs/ui/view/tests/fixtures/fonts"
NOTO = "/usr/share/fonts/opentype/noto/NotoSansCJK-%s.ttc"
TEXT = "あ说說한山Aa"

def cut(font, text):
    options = subset.Options()
    options.name_IDs = [1, 2, 4, 6]
    options.name_languages = ["*"]
    options.layout_features = []
    options.hinting = False
    options.notdef_outline = True
    sub = subset.Subsetter(options)
    sub.populate(text=text)
    sub.subset(font)
    return font

def noto(weight, names):
    """The Noto faces with these full names, subset."""
    chosen = []
    for name in names:
        for f in TTCollection(NOTO % weight).fonts:
            if f["name"].getDebugName(4) == name:
                chosen.append(cut(f, TEXT))
    return chosen

def rename(font, full, lang_only=None):
    """Full name (ID 4) set to `full`; with lang_only, the name table holds
    only Windows entries of that language."""
    table = font["name"]
    if lang_only is not None:
        table.names = [n for n in table.names if n.platformID == 3]
        for n in table.names:
            n.langID = lang_only
    for n in table.names:
        if n.nameID == 4:
            n.string = full
    return font

def save_collection(fonts, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    coll = TTCollection()
    coll.fonts = fonts
    coll.save(path)

def save_font(font, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    font.save(path)

linux = os.path.join(OUT, "linux")
regular = ["Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC", "Noto Sans CJK TC"]
save_collection(noto("Regular", regular), os.path.join(linux, "usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"))
save_collection(noto("Bold", [n + " Bold" for n in regular]),
                os.path.join(linux, "usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"))
save_font(cut(TTFont("/usr/share/fonts/opentype/tlwg/Loma.otf"), "กขAa"),
          os.path.join(linux, "usr/share/fonts/opentype/tlwg/Loma.otf"))
save_font(cut(TTFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), "Aa\u2192\u03b1"),
          os.path.join(linux, "usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))

mac = os.path.join(OUT, "mac")
# Faces named only in Japanese entries; the second is the one asked for.
jp = noto("Regular", ["Noto Sans CJK JP", "Noto Sans CJK JP"])
save_collection([rename(jp[0], "Other W3", 0x411), rename(jp[1], "Hiragino Sans W3", 0x411)],
                os.path.join(mac, "root/System/Library/Fonts/\u30d2\u30e9\u30ae\u30ce\u89d2\u30b4\u30b7\u30c3\u30af W3.ttc"))
# The downloaded PingFang asset, in the second of two asset folders.
sc, tc = noto("Regular", ["Noto Sans CJK SC", "Noto Sans CJK TC"])
save_collection([rename(sc, "PingFang SC Regular"), rename(tc, "PingFang TC Regular")],
                os.path.join(mac, "assets/com_apple_MobileAsset_Font7/b2.asset/AssetData/PingFang.ttc"))
os.makedirs(os.path.join(mac, "assets/com_apple_MobileAsset_Font6/a1.asset/AssetData"), exist_ok=True)
open(os.path.join(mac, "assets/com_apple_MobileAsset_Font6/a1.asset/AssetData/.keep"), "w").close()
os.makedirs(os.path.join(mac, "assets/com_apple_MobileAsset_Other/c3.asset/AssetData"), exist_ok=True)
open(os.path.join(mac, "assets/com_apple_MobileAsset_Other/c3.asset/AssetData/.keep"), "w").close()

# A Thai face without its probe character: the slot finds no face.
save_font(cut(TTFont("/usr/share/fonts/opentype/tlwg/Loma.otf"), "Aa"),
          os.path.join(OUT, "no-probe/usr/share/fonts/opentype/tlwg/Loma.otf"))
