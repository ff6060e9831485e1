# A player with missions on plays up to level 15, is given the first mission (defeat five red
# blobs), plays on until it is done, opens the mission panel from the menu and claims it twice
# over with a rewarded ad: 400 gold and 200 points are paid and the next mission of the list (two
# castle flags) is the current one, also after a restart.
# max-seconds 6000
# seed 1
remote missionsOn 1
wait 4.5
autoplay 15
state
# expect {"state":{"screen":"menu","savedLevel":1,"mission":null}}
# Below level 15 the button opens the locked panel.
press missionButton
shown missionLockedPanel
# expect {"shown":true}
press closeLockedPanel
press normalStartButton
# The nick offers and the skin offer on the way are turned down as a player would (the auto
# player leaves them alone); turning down one that is not shown changes nothing.
autoplay 600 --level 15
invoke RankManager closeNickArea
invoke SkinManager loseSkinButton
autoplay 600 --level 15
invoke RankManager closeNickArea
invoke SkinManager loseSkinButton
autoplay 600 --level 15
invoke RankManager closeNickArea
invoke SkinManager loseSkinButton
autoplay 600 --level 15
invoke RankManager closeNickArea
invoke SkinManager loseSkinButton
autoplay 600 --level 15
invoke RankManager closeNickArea
invoke SkinManager loseSkinButton
autoplay 600 --level 15
invoke RankManager closeNickArea
invoke SkinManager loseSkinButton
state
# expect-at-least state.savedLevel 15
# expect {"state":{"mission":{"index":0,"kind":"hunt","goal":5}}}
# Three more levels hold more than five red blobs; the short stay after lets the player close an
# ad that came with the last level change.
autoplay 900 --level 18
autoplay 5 --stay
state
# expect {"state":{"adShown":null,"mission":{"index":0,"kind":"hunt","completed":true}}}
invoke GameButtonManager backToMenu
wait 1
press missionButton
shown missionPanel
# expect {"shown":true}
shown claimButtonAd
# expect {"shown":true}
screenshot $TMP/mission_panel.png
# png $TMP/mission_panel.png 540 960
state
# remember gold state.gold
# remember hiscore state.hiscore
press claimButtonAd
state
# expect {"state":{"adShown":"REWARDED"}}
ads reward
wait 6
state
# expect {"state":{"screen":"menu","mission":{"index":1,"kind":"castleCollect","goal":2,"progress":0,"completed":false}}}
# expect-gain gold state.gold 400
# expect-gain hiscore state.hiscore 200
events
# expect-has events mission_finished_1
store currentMission
# expect {"value":1}
quit
# restart
remote missionsOn 1
wait 5
state
# expect {"state":{"mission":{"index":1,"kind":"castleCollect","progress":0}}}
quit
