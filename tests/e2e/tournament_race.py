#!/usr/bin/env python3
"""Tournament races end to end against a real zumbrel-server on loopback.

    tournament_race.py PATH/TO/zumbrel PATH/TO/zumbrel-server

Starts the server on a free loopback port with its own SQLite file in a temporary directory and
plays headless driver runs: the tournament panel shows the server's board; the auto player
presses RACE, races the four opponents to the end, and the race pays its gold and points; the
tournament score on the server's board equals the game's. Then the server is started again
with a shorter tournament period, which puts it in a newer tournament: the game, holding more
than 9000 points, shows the end-of-tournament reward, pays it, and starts the new tournament
with a fresh score of 0 on the server. Screenshots of the panel and a race in progress go to
$ZUMBREL_TOURNAMENT_SHOTS (or the temporary directory). Nothing leaves the machine.
"""

import json
import os
import signal
import sys
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from online_support import Online, own_score, set_saved as set_saved_in, shown, states  # noqa: E402

GAME, SERVER = sys.argv[1], sys.argv[2]
ONLINE = Online(GAME, SERVER, "zumbrel-tournament-")
TMP = ONLINE.tmp
SHOTS = os.environ.get("ZUMBREL_TOURNAMENT_SHOTS") or TMP
check = ONLINE.check
start_server = ONLINE.start_server


def stop_server(proc):
    proc.send_signal(signal.SIGTERM)
    proc.wait(timeout=10)


def run(seed, commands):
    """One launch of the game on the player's data directory; the replies, in order."""
    return ONLINE.run(DATA, seed, commands)


def server_board(port, uid):
    with urllib.request.urlopen("http://127.0.0.1:%d/api/basic/zumbrel/start/gettrnmnt/%s" % (port, uid),
                                timeout=5) as reply:
        return json.loads(reply.read().decode())


def set_saved(key, value):
    set_saved_in(DATA, key, value)


DATA = os.path.join(TMP, "player")
FIRST_LAUNCH = ["wait 4.5", "autoplay 15", "net wait"]
LATER_LAUNCH = ["ads nofill", "wait 6", "net wait"]
OPEN_PANEL = ["press tournamentButton", "net wait", "wait 2", "state"]
# The auto player presses RACE itself and plays the race to its end, where it stays.
RACE = ["wait 4", "autoplay 4 --stay", "screenshot " + os.path.join(SHOTS, "race.png"), "state",
        "autoplay 150 --stay", "wait 2",
        "net wait", "state", "shown endOfTournamentPanel"]

server, port = start_server()
try:
    run(5, FIRST_LAUNCH)
    r = run(5, LATER_LAUNCH + ["state"] + OPEN_PANEL + ["screenshot " + os.path.join(SHOTS, "panel.png"),
                                                         "shown raceButtonFree", "autoplay 1 --stay"] + RACE)
    s = states(r)
    uid = s[0]["uid"]
    check("the panel shows the server's tournament", s[1]["tournamentId"] > 0, s[1])
    check("the panel offers the free race", shown(r)[0] is True, shown(r))
    during = s[2]
    check("a race is in progress with four opponents",
          during["racePlace"] in range(1, 6) and len(during["opponentHeights"]) == 4, during)
    end = s[-1]
    check("the race ended with its panel", shown(r)[-1] is True, shown(r))
    place = end["racePlace"]
    points = {1: 1000, 2: 800, 3: 600, 4: 500, 5: 400}.get(place)
    gold = {1: 100, 2: 100, 3: 90, 4: 80, 5: 50}.get(place)
    check("the race ended with a place", points is not None, end)
    check("the race's points are in the tournament score", end["tournamentScore"] == points, end)
    board = server_board(port, uid)
    check("the server's board holds the game's tournament score", own_score(board, uid) == end["tournamentScore"],
          (board, end["tournamentScore"]))

    # NO THANKS takes the gold and goes back to the start bar with the panel open.
    r = run(5, LATER_LAUNCH + ["state"] + OPEN_PANEL + ["autoplay 1 --stay"] + RACE +
            ["press endOfTournamentPanel/card/continueButton", "net wait", "wait 1", "state",
             "shown tournamentPanel"])
    s = states(r)
    before, end, after = s[0], s[-2], s[-1]
    place = end["racePlace"]
    won = {1: 100, 2: 100, 3: 90, 4: 80, 5: 50}[place]
    check("the second race adds its points", end["tournamentScore"] - before["tournamentScore"] ==
          {1: 1000, 2: 800, 3: 600, 4: 500, 5: 400}[place], (before["tournamentScore"], end))
    check("NO THANKS pays the race's gold", after["gold"] - end["gold"] == won, (end["gold"], after["gold"], won))
    check("the panel opens again after the race", shown(r)[-1] is True, shown(r))
    check("the server's board holds the new score", own_score(server_board(port, uid), uid) ==
          after["tournamentScore"], after["tournamentScore"])
    old_id = after["tournamentId"]

    # A newer tournament on the server, with more than 9000 points held by the game.
    stop_server(server)
    set_saved("tournamentScore", 9400)
    server, port = start_server({"tournament": {"periodDays": 1}})
    r = run(5, LATER_LAUNCH + ["state", "shown tournamentEndPanel",
                               "press tournamentEndPanel/card/continueButton", "net wait", "wait 1", "state",
                               "shown tournamentEndPanel"])
    s = states(r)
    check("the new tournament has a higher number", s[0]["tournamentId"] > old_id, (old_id, s[0]["tournamentId"]))
    check("the end-of-tournament reward shows", shown(r)[0] is True, shown(r))
    check("the score starts again at 0", s[0]["tournamentScore"] == 0 and s[1]["tournamentScore"] == 0, s)
    check("collecting pays 2000 gold", s[1]["gold"] - s[0]["gold"] == 2000, (s[0]["gold"], s[1]["gold"]))
    check("the reward panel goes", shown(r)[-1] is False, shown(r))
    board = server_board(port, uid)
    check("the server's new board has the player at 0", own_score(board, uid) == 0, board)
finally:
    if server.poll() is None:
        server.kill()

ONLINE.finish()  # the pictures stay only where ZUMBREL_TOURNAMENT_SHOTS points
