# A level lost on purpose: the ball's own loss report shows the retry panel a second later and
# pays 10 gold once; the panel's retry plays the level again, and a second loss leads back to
# the menu.
wait 4.5
autoplay 15
state
# expect {"state":{"screen":"menu","gold":0}}
press normalStartButton
wait 1
invoke GlobalVariables showRetryPanel
wait 0.5
# The same report again is not a second loss.
invoke GlobalVariables showRetryPanel
wait 1
state
# expect {"state":{"screen":"level","currentState":1,"gold":10}}
# expect-has state.panels retryPanel2
screenshot $TMP/lost.png
# png $TMP/lost.png 540 960
press continueButton
# expect {"press":true}
ads close
wait 1
state
# expect {"state":{"screen":"level","currentState":0,"gold":10,"level":1}}
shown retryPanel2
# expect {"shown":false}
invoke GlobalVariables showRetryPanel
wait 1.5
press backToMenu
# expect {"press":true}
state
# expect {"state":{"screen":"menu","gold":20,"savedLevel":1}}
quit
