# A new player passes the tutorial, starts level 1 from the menu and wins it; the level-complete
# panel's continue button pays the level's gold and leads on to level 2 with its start bar.
# max-seconds 400
wait 4.5
autoplay 15
state
# expect {"state":{"screen":"menu","savedLevel":1}}
press normalStartButton
# expect {"press":true}
autoplay 240 --stay
state
# expect {"state":{"screen":"level","currentState":2,"savedLevel":1}}
# expect-has state.panels levelCompPanel3Endplus
screenshot $TMP/won.png
# png $TMP/won.png 540 960
wait 2.5
press continueButton
# expect {"press":true}
wait 2
state
# expect {"state":{"screen":"level","currentState":0,"level":2,"savedLevel":2}}
# expect-has state.panels levelStartBar
store savedLevel
# expect {"value":2}
events
# expect-has events Level Complete
quit
