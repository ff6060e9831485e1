# In the earn mode a new player who reaches level 8 (the level after the first paid skin's level
# 7) is offered that skin for a rewarded ad; the ad unlocks it and opens the skin screen, where
# it can be chosen for free. The built-in player got there declining nothing.
# max-seconds 2400
wait 4.5
autoplay 15
press normalStartButton
autoplay 1800 --level 8
state
# expect {"state":{"savedLevel":8,"skin":{"unlocked":["default"]}}}
# expect-has state.panels levelEndBoosterSkin
text earnedSkinName
# expect {"text":"MINT"}
press sendItToAdForEarnSkin
state
# expect {"state":{"adShown":"REWARDED"}}
ads reward
wait 1
state
# expect {"state":{"skin":{"chosen":"default","unlocked":["default","mint"]}}}
# expect-has state.panels newSkinPanel
# expect-lacks state.panels levelEndBoosterSkin
store mint
# expect {"value":1}
press mint
press closeNewSkinPanel
state
# expect {"state":{"skin":{"chosen":"mint"}}}
quit
