# The menu's wheel takes its amounts from remote values: with the defaults its segments read
# 1000, 300 and 200; the claim pays the segment under the arrow after the ad and closes it; no level end follows.
# max-seconds 200
wait 4.5
autoplay 15
invoke GameButtonManager openMainSpinner
wait 0.7
state
# expect-has state.panels mainSpinner
text mainSpinner/card/wheel/face1/value
# expect {"text":"1000"}
text mainSpinner/card/wheel/face2/value
# expect {"text":"300"}
text mainSpinner/card/wheel/face3/value
# expect {"text":"200"}
screenshot $TMP/menuwheel.png
# png $TMP/menuwheel.png 540 960
press mainSpinner/card/claimButton
# expect {"press":true}
wait 1
text mainSpinner/card/claimButton/claimText
# expect {"text":"300"}
ads reward
wait 0.5
state
# expect {"state":{"gold":300}}
# expect-lacks state.panels mainSpinner
wait 3
state
# expect {"state":{"currentState":0,"savedLevel":1,"gold":300}}
# expect-has state.panels startPanel
quit
