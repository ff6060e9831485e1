# The menu's treasure chest with short remote times: it shows at a level's begin once its time
# has passed, a click before "READY!" shows the not-ready view and changes nothing, and once ready
# it opens on its prize and the collect pays it.
# max-seconds 400
remote treasureAppearTime 1
remote treasureCountdownTotalTime 20
wait 4.5
autoplay 15
press normalStartButton
autoplay 240 --stay
wait 2.5
press continueButton
# expect {"press":true}
wait 3
invoke GameButtonManager backToMenu
wait 1
state
# expect {"state":{"screen":"menu","gold":100,"treasure":{"shown":true,"ready":false,"secondsLeft":17}}}
press treasureObject
# expect {"press":true}
wait 0.5
shown treasurePanel/card/area1
# expect {"shown":true}
text treasurePanel/card/area1/countdown
# expect {"text":"00:17"}
press treasurePanel/card/area1/okButton
wait 20
state
# expect {"state":{"gold":100,"treasure":{"shown":true,"ready":true}}}
text treasureObject/timePill/countdown
# expect {"text":"READY!"}
press treasureObject
wait 0.6
shown treasurePanel/card/area2
# expect {"shown":true}
screenshot $TMP/chest.png
# png $TMP/chest.png 540 960
press treasurePanel/card/area2/buttons/collect
# expect {"press":true}
wait 1.5
state
# expect {"state":{"screen":"menu","gold":600,"treasure":{"shown":false,"ready":false}}}
# expect-lacks state.panels treasurePanel
quit
