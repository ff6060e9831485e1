#!/usr/bin/env python3
"""Players own their rows, end to end against a real zumbrel-server on loopback.

    online_trust.py PATH/TO/zumbrel PATH/TO/zumbrel-server

Starts the server on a free loopback port with its own SQLite file in a temporary directory and
plays headless driver runs on one player's data directory:
- a save that holds a negative uid (made by the old uid formula on a device up for 10.7 to 21.3
  days, which the server never took) loads with the sign dropped, and the player's score reaches
  the board under it;
- a high score made while the server is down reaches the server's board once the server is back,
  in the same launch (the game takes its commands one by one, so the server restarts between
  two of them);
- the board a stranger reads names no player's uid; a save that knows only the player's uid
  (no key, or another key) is refused and changes nothing.
Nothing leaves the machine. Exit status 0 when every check passes.
"""

import json
import os
import signal
import sys
import urllib.error
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from online_support import Online, own_score, saved as saved_in, set_saved as set_saved_in, states  # noqa: E402

GAME, SERVER = sys.argv[1], sys.argv[2]
ONLINE = Online(GAME, SERVER, "zumbrel-trust-")
DATA = os.path.join(ONLINE.tmp, "player")
check = ONLINE.check


def run(commands):
    return ONLINE.run(DATA, 5, commands)


def saved(key):
    return saved_in(DATA, key)


def set_saved(key, value):
    set_saved_in(DATA, key, value)


def get(path):
    with urllib.request.urlopen("http://127.0.0.1:%d/api/basic/zumbrel/%s" % (port, path), timeout=5) as reply:
        return json.loads(reply.read().decode())


def post(path, body, key=None):
    request = urllib.request.Request("http://127.0.0.1:%d/api/basic/zumbrel/%s" % (port, path),
                                     data=json.dumps(body).encode(), headers={"Content-Type": "application/json"})
    if key:
        request.add_header("X-Zumbrel-Key", key)
    try:
        with urllib.request.urlopen(request, timeout=5) as reply:
            return reply.status
    except urllib.error.HTTPError as e:
        return e.code


FIRST_LAUNCH = ["wait 4.5", "autoplay 15", "net wait"]
LATER_LAUNCH = ["ads nofill", "wait 6", "net wait"]
OPEN_BOARD = ["invoke RankManager rankButtonClickAction", "net wait", "wait 1", "state"]
NEGATIVE = "-4611686018427387900"

server, port = ONLINE.start_server()

try:
    run(FIRST_LAUNCH)
    # The save of a long-running device: its uid came out negative.
    set_saved("uid", NEGATIVE)
    set_saved("nick", "Negan")
    set_saved("nickEntered", 1)
    set_saved("hiscore", 1234)
    s = states(run(LATER_LAUNCH + OPEN_BOARD))
    uid = s[-1]["uid"]
    check("the negative uid loses its sign at load", uid == NEGATIVE[1:], uid)
    check("the repaired uid is saved", saved("uid") == NEGATIVE[1:], saved("uid"))
    check("the player's own row is on the board", any(r["own"] and r["name"] == "Negan" for r in s[-1]["board"]),
          s[-1]["board"])
    check("the server holds the score under the repaired uid", own_score(get("start/get/" + uid), uid) == 1234,
          get("start/get/" + uid))
    key = saved("playerKey")
    check("the game keeps a key of its own", isinstance(key, str) and len(key) == 64, key)

    # A high score made while the server is down reaches it once the server is back, in the same
    # launch: the save waits and goes again after its back-off.
    server.send_signal(signal.SIGTERM)
    server.wait(timeout=10)
    game = ONLINE.launch(DATA, 5)
    game.send(LATER_LAUNCH + ["press normalStartButton", "autoplay 240 --stay", "net wait", "wait 2.5",
                              "press continueButton", "wait 2", "net wait"])
    offline_score = states(game.send(["state"]))[0]["hiscore"]
    check("a level raised the high score while the server was down", offline_score > 1234, offline_score)
    server, _ = ONLINE.start_server(port=port)
    check("the server is back with the old score", own_score(get("start/get/" + uid), uid) == 1234)
    game.send(["wait 80", "net wait"])
    board = get("start/get/" + uid)
    check("the server has the high score made while it was down, same launch",
          own_score(board, uid) == offline_score, (own_score(board, uid), offline_score))
    s = states(game.send(OPEN_BOARD))
    check("the game's board shows the player's row at the server's rank",
          any(r["own"] for r in s[-1]["board"]) and s[-1]["rank"] == board["rank"], (s[-1]["board"], board["rank"]))
    game.quit()

    # A stranger sees no uid; a request that knows only the uid changes nothing.
    stranger = get("start/get/1")
    check("a stranger's board read names no uid",
          all(r["uid"] == "" for r in stranger["top10"] + stranger["rest"]) and len(stranger["top10"]) > 0, stranger)
    body = {"rank": 0, "id": 0, "uid": uid, "nick": "rude name", "appver": "", "diamond": "0", "score": 2147483647,
            "lastScore": 0, "httpStatus": 0, "resultCode": 0, "savedLevel": 1}
    check("a rename without the key is refused", post("nickupdate", body) == 401)
    check("a save with another key is refused", post("save", body, "f" * 64) == 403)
    check("a tournament wipe with another key is refused", post("savetrnmnt", dict(body, score=0), "f" * 64) == 403)
    after = get("start/get/" + uid)
    check("the player's row is unchanged", own_score(after, uid) == offline_score and
          all(r["nick"] != "rude name" for r in after["top10"] + after["rest"]), after)
finally:
    if server.poll() is None:
        server.kill()
        server.wait()

ONLINE.finish()
