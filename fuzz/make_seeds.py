#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (fuzz/corpus/<target>/) from the shipped content.

The seeds are small on purpose: one well-formed input of each kind the target reads, so that
the fuzzer starts from the shapes the game meets. Run it again after the content's shape
changes; the fuzzer itself keeps what it finds in build/fuzz/corpus/.
"""
import json
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
CORPUS = ROOT / "fuzz" / "corpus"


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode()


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def content_seeds():
    load = lambda name: json.loads((CONTENT / name).read_text())
    files = [("monsters", "monsters.json"), ("turrets", "turrets.json"), ("cards", "cards.json"),
             ("battle", "battle.json"), ("hero", "hero.json"), ("looks", "looks.json"),
             ("tiles", "tiles.json"), ("text", "textZh.json")]
    for selector, (name, file) in enumerate(files):
        data = load(file)
        if name == "turrets":
            data["turrets"] = data["turrets"][:2]
        if name == "tiles":
            for card in data["cards"]:
                card["fillers"] = card["fillers"][:11]
        if name == "text":
            data["GameLanguages"] = data["GameLanguages"][:8]
        write("content_loaders", name, bytes([selector]) + compact(data))


def text_seeds():
    for file in ("textZh.json", "textEn.json"):
        data = json.loads((CONTENT / file).read_text())
        data["GameLanguages"] = data["GameLanguages"][:12]
        write("text_resource", file.removesuffix(".json"), compact(data))


# ---- settings rows: [storage][key length][key][type][value length][value] ----
INTEGER, FLOAT, TEXT, BLOB, NULL = 0, 1, 2, 3, 4
TYPES = {"int": 0, "float": 1, "string": 2}


def row(key, type_, storage, value):
    key = key.encode()
    if storage == INTEGER:
        value = struct.pack("<q", value)
    elif storage == FLOAT:
        value = struct.pack("<d", value)
    elif isinstance(value, str):
        value = value.encode()
    return bytes([storage, len(key)]) + key + bytes([TYPES[type_], len(value)]) + value


def settings_seeds():
    wins = ["0/0/1/1", "0/0/1/2", "1/2/3/4"]
    levels = row("GameLevelDataStringArray", "int", INTEGER, len(wins)) + b"".join(
        row(f"GameLevelDataStringArray{i}", "string", TEXT, w) for i, w in enumerate(wins))
    write("settings_reader", "won_levels", levels)
    write("settings_reader", "dictionary",
          row("VDicStrStr", "int", INTEGER, 2) + row("VDicKeyInt0", "string", TEXT, "shopVideo")
          + row("VDicVlueInt0", "string", TEXT, "5") + row("VDicKeyInt1", "string", TEXT, "a")
          + row("VDicVlueInt1", "string", TEXT, "b"))
    write("settings_reader", "list_of_lists",
          row("LListIntint", "int", INTEGER, 2) + row("LListIntint0IntArray", "int", INTEGER, 1)
          + row("LListIntint0IntArray0", "int", INTEGER, 7)
          + row("LListIntint1IntArray", "int", INTEGER, 0))
    write("settings_reader", "plain_values",
          row("XBool", "string", TEXT, "True") + row("TBool", "string", TEXT, "-1700000000000")
          + row("PVector2X", "float", FLOAT, 1.5) + row("PVector2Y", "float", FLOAT, -2.0)
          + row("Coins", "int", INTEGER, -42))
    write("settings_reader", "damaged",
          row("GameLevelDataStringArray", "int", INTEGER, 2147483647)
          + row("GameLevelDataStringArray0", "string", BLOB, "\x00\xff")
          + row("GameLevelDataStringArray1", "int", TEXT, "abc"))


# ---- save file: CBOR by hand, the few kinds the record uses ----
def head(major, n):
    if n < 24:
        return bytes([major << 5 | n])
    for info, fmt in ((24, ">B"), (25, ">H"), (26, ">I"), (27, ">Q")):
        if n < 1 << (8 * struct.calcsize(fmt)):
            return bytes([major << 5 | info]) + struct.pack(fmt, n)


def cbor(value):
    if isinstance(value, bool):
        return bytes([0xF5 if value else 0xF4])
    if isinstance(value, int):
        return head(0, value) if value >= 0 else head(1, -1 - value)
    if isinstance(value, float):
        return b"\xfa" + struct.pack(">f", value)
    if isinstance(value, str):
        return head(3, len(value.encode())) + value.encode()
    if isinstance(value, list):
        return head(4, len(value)) + b"".join(cbor(v) for v in value)
    return head(5, len(value)) + b"".join(cbor(k) + cbor(v) for k, v in value.items())


def save_seeds():
    members = {
        "playerCash": 1200, "playerEXP": 340, "playerLVL": 7, "seenMonsters": [0, 1, 2],
        "ownedTurrets": [0, 1], "equippedTurrets": [0, 1], "gunPartsOwned": [0] * 14,
        "gunsUnlocked": [True, False, False], "selectedGunIndex": 0,
        "attackSpeeds": [1.5, 1.0], "attackRanges": [20.0, 24.0], "attackDamages": [8.0, 12.0],
        "attackSpeedRates": [0.1, 0.05], "attackRangeRates": [0.5, 0.5],
        "attackDamageRates": [2.0, 3.0], "exps": [0.25, 0.0], "specialPower": [-1, 0],
        "difficultySelected": [0, 0, 0], "mainLevel": [2, 1, 1], "subLevel": [3, 1, 1],
        "progress": [0.25, 0.0, 0.0], "year": 2025, "month": 5, "day": 17, "hour": 9,
        "minute": 30, "second": 0}
    record = cbor({"type": "PlayerData", "version": 1, "members": members})
    # [length of player.save, 2 bytes][player.save][player.save.bak]
    main = lambda data: struct.pack(">H", len(data)) + data
    write("save_file", "profile_only", main(record))
    write("save_file", "profile_and_backup", main(record) + record)
    write("save_file", "damaged_main", main(record[:40]) + record)


# ---- scripts: [window flag][script], the shipped one and the shapes the tests drive ----
def script_seeds():
    headless = (CONTENT / "headless.script").read_bytes()
    write("script_parser", "headless", b"\x00" + headless)
    write("script_parser", "window_round",
          b"\x01wait 1\nscreenshot shots/lobby one.png\npress MenuCanvas/Lobby/PlayButton\n"
          b"frames 30\ntap 640 360\ndrag 100 200 300.5 400 0.25\nkey Escape\nkey Alpha3\n"
          b"screenshot results.png  # the end\n")
    write("script_parser", "controls",
          b"\x00# settings\n\nslide MenuCanvas/Settings/MusicSlider 0.75\n"
          b"choose MenuCanvas/Selection/Cards/Card0/Options/LevelDropdown 2\n"
          b"call GameManager.PauseMenuOptions 1\ncall MainMenu.ExpandTurretShop 0\n"
          b"call GameManager.LoadMenu\nbot idle\r\nwait 0.5\ndump\n")
    write("script_parser", "bad_line", b"\x00wait 1\ntap 10\n")


# ---- host callbacks: [kind][name length][name][text length][text][argument] ----
def host_step(kind, name, text, argument=b""):
    return bytes([kind, len(name)]) + name + bytes([len(text)]) + text + argument


def host_seeds():
    write("host_callbacks", "messages",
          host_step(0, b"Bridge", b"number", b"16") + host_step(1, b"", b"answer", b"0.5")
          + host_step(0, b"Canvas/Bridge", b"fail", b"x") + host_step(0, b"Nobody", b"number")
          + host_step(2, b"", b"unknown"))
    write("host_callbacks", "host_calls",
          host_step(3, b"com.lanekeep.fuzz.Host", b"callBack") + host_step(3, b"", b"version")
          + host_step(3, b"", b"crash") + host_step(3, b"com.example.Missing", b"version"))


if __name__ == "__main__":
    content_seeds()
    text_seeds()
    settings_seeds()
    save_seeds()
    script_seeds()
    host_seeds()
