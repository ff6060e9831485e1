# A skin bought with gold on the skin screen is worn by the ball in play and after a second
# launch: the skin screen's free-gold ad (its amount raised by a remote value) pays for LAVA on
# the PRO tab, which is chosen at once and saved; the next level's ball wears its look, and a
# locked skin clicked without the gold for it stays locked.
# max-seconds 200
remote skinmenureward 1500
wait 4.5
autoplay 15
state
# expect {"state":{"screen":"menu","gold":0,"skin":{"chosen":"default","unlocked":["default"]}}}
invoke GameButtonManager openSkinMenu
state
# expect {"state":{"panels":["menuPanel","startMenu","startPanel","newSkinPanel"]}}
text skinMenuGoldText
# expect {"text":"+1500"}
press skinMenuReward
state
# expect {"state":{"adShown":"REWARDED"}}
ads reward
wait 3
state
# expect {"state":{"gold":1500}}
press skinPanelproClick
press lava
# expect {"press":true}
state
# expect {"state":{"gold":500,"skin":{"chosen":"lava","unlocked":["default","lava"]}}}
store skinchoice
# expect {"value":6}
shown lava/selected
# expect {"shown":true}
shown lava/price
# expect {"shown":false}
press skinPanelvipClick
press neon
state
# expect {"state":{"gold":500,"skin":{"chosen":"lava","unlocked":["default","lava"]}}}
press closeNewSkinPanel
press normalStartButton
wait 1
shown player/Square
# expect {"shown":true}
screenshot $TMP/lava.png
# png $TMP/lava.png 540 960
# restart
wait 6
state
# expect {"state":{"gold":500,"skin":{"chosen":"lava","unlocked":["default","lava"]}}}
quit
