# The fuel mini-game's ad closed before its reward: the panel goes and the way on that was there
# before comes back (the ball and the level start bar), with no fuel paid.
# max-seconds 1200
wait 4.5
ads close
autoplay 15
press normalStartButton
autoplay 600 --level 2
press fuelGameButton
wait 0.6
press shotbutton
wait 1.5
state
# expect {"state":{"adShown":"REWARDED","currentFuel":100}}
ads close
wait 1
shown player
# expect {"shown":true}
shown levelStartBar
# expect {"shown":true}
shown fuelGamePanel
# expect {"shown":false}
state
# expect {"state":{"currentFuel":100,"bidon":0}}
quit
