# The chest's x2 ad closed before its reward: the blocker over COLLECT and COLLECT x2 goes, and
# COLLECT pays the prize once; a second press finds the blocker, as a second tap would.
# max-seconds 400
remote treasureAppearTime 1
remote treasureCountdownTotalTime 20
wait 4.5
ads close
autoplay 15
press normalStartButton
autoplay 240 --stay
wait 2.5
press continueButton
wait 3
invoke GameButtonManager backToMenu
wait 21
state
# expect {"state":{"screen":"menu","treasure":{"ready":true}}}
# remember gold state.gold
press treasureObject
wait 0.6
press treasurePanel/card/area2/buttons/collectx2
# expect {"press":true}
state
# expect {"state":{"adShown":"REWARDED"}}
ads close
wait 0.5
shown treasurePanel/card/area2/buttons/buttonProtection
# expect {"shown":false}
press treasurePanel/card/area2/buttons/collect
# expect {"press":true}
press treasurePanel/card/area2/buttons/collect
# expect-error blocked
wait 1.5
state
# expect-gain gold state.gold 500
shown treasurePanel
# expect {"shown":false}
quit
