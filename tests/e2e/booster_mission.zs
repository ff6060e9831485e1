# The booster mission from the upgrade screen: its entry sits beside the armor switch, 1000 gold
# take it on, the promised booster shows with the levels it pays, and each won level moves it on.
# After a restart the mission is still running where it was.
# max-seconds 900
remote skinmenureward 1500
wait 4.5
ads close
autoplay 15
invoke GameButtonManager openSkinMenu
press skinMenuReward
ads reward
wait 3
press closeNewSkinPanel
press normalStartButton
autoplay 600 --level 3
invoke GameButtonManager showUpgradeArea
wait 2.5
ads close
wait 0.5
shown boosterMissionLocked
# expect {"shown":true}
state
# expect {"state":{"boosterMission":{"active":false}}}
# remember gold state.gold
press boosterMissionLocked
# expect {"press":true}
wait 0.5
state
# expect {"state":{"boosterMission":{"active":true,"level":1}}}
# expect-gain gold state.gold -1000
shown boosterMissionArea
# expect {"shown":true}
text boosterMissionArea/boosterProgressText
# expect-has text LVL 1/
screenshot $TMP/booster_mission.png
# png $TMP/booster_mission.png 540 960
press StartButton
autoplay 600 --level 4
state
# expect {"state":{"savedLevel":4,"boosterMission":{"active":true,"level":2}}}
quit
# restart
wait 6
ads close
state
# expect {"state":{"boosterMission":{"active":true,"level":2}}}
quit
