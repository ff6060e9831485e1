#!/usr/bin/env python3
"""The world rank end to end: two players against a real zumbrel-server on loopback.

    online_rank.py PATH/TO/zumbrel PATH/TO/zumbrel-server

Starts the server on a free loopback port with its own SQLite file in a temporary directory,
points the game at it with a settings file, and plays through headless driver runs:
two players (two data directories) enter nicks, play a level and see each other on the board
in the order of their scores; a nick changed in the settings shows on the other's board; with
the server stopped a level still plays and the board shows its failure indicator; with
"internetprotect" 1 and the network off, PLAY shows the failure panel and sends "no_internet"
once. Nothing leaves the machine. Exit status 0 when every check passes.
"""

import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from online_support import Online, states  # noqa: E402

GAME, SERVER = sys.argv[1], sys.argv[2]
ONLINE = Online(GAME, SERVER, "zumbrel-online-")
TMP = ONLINE.tmp
check = ONLINE.check


def run(player, seed, commands):
    """One launch of the game on `player`'s data directory; the replies, by command."""
    return ONLINE.run(os.path.join(TMP, player), seed, commands, max_seconds=600, timeout=300)


def rows_by_name(state):
    """name -> rank number of the rows around the player (the last row of each name)."""
    out = {}
    for row in state.get("board") or []:
        if row["rank"] != "#":
            out[row["name"]] = int(row["rank"][1:])
    return out


FIRST_LAUNCH = ["wait 4.5", "autoplay 15", "net wait"]
LATER_LAUNCH = ["ads nofill", "wait 6", "net wait"]
ENTER_NICK = lambda nick: ["press rankButtonMain", "wait 0.5", "tap 270 450", "type " + nick,
                           "press enterNickButton", "net wait", "wait 1", "state", "press closeScoreBoardArea"]
PLAY_LEVEL = ["press normalStartButton", "autoplay 240 --stay", "net wait", "state", "wait 2.5", "press continueButton",
              "wait 2", "net wait"]
OPEN_BOARD = ["invoke RankManager rankButtonClickAction", "net wait", "wait 1", "state"]

server, port = ONLINE.start_server()

try:
    # Alice: a nick, a level, a high score.
    a = states(run("alice", 5, FIRST_LAUNCH + ["state"] + ENTER_NICK("Alice") + PLAY_LEVEL + ["state"]))
    check("the server clock is read", a[0].get("dateOk") is True and a[0].get("serverTime"), a[0])
    check("Alice sees her own row after entering the nick",
          any(r["own"] and r["name"] == "Alice" for r in a[1]["board"]), a[1]["board"])
    alice_score = a[-1]["hiscore"]
    check("Alice scored", alice_score > 0, alice_score)

    # Bob: the same, then the board with both of them.
    b = states(run("bob", 11, FIRST_LAUNCH + ENTER_NICK("Bob") + PLAY_LEVEL + ["state"] + OPEN_BOARD))
    bob_score = b[-2]["hiscore"]
    board = rows_by_name(b[-1])
    check("Bob sees Alice and himself on the board", "Alice" in board and "Bob" in board, b[-1]["board"])
    if "Alice" in board and "Bob" in board and alice_score != bob_score:
        better, worse = ("Alice", "Bob") if alice_score > bob_score else ("Bob", "Alice")
        check("the better score ranks higher", board[better] < board[worse], (alice_score, bob_score, board))
    check("Bob's rank is his own row's", b[-1]["rank"] == board.get("Bob"), (b[-1]["rank"], board))

    # Bob changes his nick in the settings.
    r = run("bob", 11, LATER_LAUNCH + ["press canvas/menuPanel/environmentPanel/mainsettingsButton",
                                       "text canvas/menuScreens/settingsArea/card/nickBox/settingsNickAreaField",
                                       "tap 270 685", "type by",
                                       "press canvas/menuScreens/settingsArea/card/continueButton", "net wait",
                                       "state"])
    check("Bob's nick is now Bobby", states(r)[-1]["nick"] == "Bobby", states(r)[-1]["nick"])

    # Alice's next launch sees the new nick, in the right place.
    shot = os.environ.get("ZUMBREL_BOARD_SHOT") or os.path.join(TMP, "board.png")
    a2 = states(run("alice", 5, LATER_LAUNCH + OPEN_BOARD + ["screenshot " + shot]))
    board = rows_by_name(a2[-1])
    check("Alice sees Bobby, not Bob", "Bobby" in board and "Bob" not in board, a2[-1]["board"])
    check("Alice's rank is her own row's", a2[-1]["rank"] == board.get("Alice"), (a2[-1]["rank"], board))
    check("the board was drawn", os.path.getsize(shot) > 10000, shot)

    # The server goes away: the level still plays, the board shows the failure and the cache.
    server.send_signal(signal.SIGTERM)
    server.wait(timeout=10)
    r = run("alice", 5, LATER_LAUNCH + ["press normalStartButton", "autoplay 240 --stay", "state"] + OPEN_BOARD
            + ["shown failedScoreBoard"])
    s = states(r)
    check("a level is won with the server down", "levelCompPanel3Endplus" in s[0]["panels"] or
          any(p.startswith("levelCompPanel") for p in s[0]["panels"]), s[0]["panels"])
    shown = [x for x in r if x.get("cmd") == "shown"][-1]
    check("the board shows its failure indicator", shown["shown"] is True, shown)
    check("the cached board stays", len(s[-1]["board"]) > 0, s[-1]["board"])

    # The guard: internetprotect 1 and no network.
    r = run("alice", 5, LATER_LAUNCH + ["remote internetprotect 1", "events", "net offline",
                                        "press normalStartButton", "net wait", "wait 0.5", "shown failPanel",
                                        "state", "events"])
    shown = [x for x in r if x.get("cmd") == "shown"][-1]
    check("PLAY shows the failure panel", shown["shown"] is True, shown)
    check("the level did not start", states(r)[-1]["screen"] == "menu", states(r)[-1]["screen"])
    events = [x for x in r if x.get("cmd") == "events"][-1]["events"]
    sent = [e for e in events if isinstance(e, dict) and e.get("name") == "no_internet"]
    check("no_internet is sent once", len(sent) == 1, events)
finally:
    if server.poll() is None:
        server.kill()

ONLINE.finish()
