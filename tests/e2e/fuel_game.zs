# The fuel mini-game played from the level start bar: the pointer swings over five prizes, SHOOT
# sends the ball to the one it points at, and the rewarded ad that follows pays ten fuel per
# point of that prize through the tank's fill rules (a full tank keeps the overflow and gains a
# can). The panel closes and the start bar is back.
# max-seconds 1200
wait 4.5
autoplay 15
press normalStartButton
autoplay 600 --level 2
state
# expect {"state":{"savedLevel":2,"currentFuel":100,"bidon":0,"panels":["menuPanel","awardPanel","levelStartBar"]}}
press fuelGameButton
# expect {"press":true}
wait 0.6
state
# expect {"state":{"panels":["menuPanel","awardPanel","fuelGamePanel"]}}
shown player
# expect {"shown":false}
press shotbutton
wait 1.5
state
# expect {"state":{"adShown":"REWARDED","currentFuel":100}}
ads reward
wait 1
state
# expect {"state":{"currentFuel":50,"bidon":1,"panels":["menuPanel","awardPanel","levelStartBar"]}}
shown player
# expect {"shown":true}
events
# expect-has events rewarded_fuelgame
quit
