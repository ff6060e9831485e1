# A first session as the analytics, social and attribution services see it: the services start,
# the tutorial runs and its completion is attributed once, two levels are won (each next level
# sends the level token and the level event; a level lost on the way adds its own events), an
# interstitial shown on the way is counted, and a rewarded ad watched to the end sends its
# counted event, its attribution token and its own events, in that order.
# max-seconds 600
wait 4.5
autoplay 15
state
# expect {"state":{"screen":"menu","savedLevel":1}}
press normalStartButton
# expect {"press":true}
autoplay 400 --level 3
state
# expect {"state":{"screen":"level","level":3,"savedLevel":3}}
ads close
wait 1
invoke GameButtonManager notEnoughGoldReward
state
# expect {"state":{"adShown":"REWARDED"}}
ads reward
# expect {"ads":"reward"}
wait 2
state
# expect {"state":{"adShown":null}}
quit
# events-in-order social:service_started, social:app_activated, attribution:service_started, analytics:tutorial_started, analytics:app_start_1, attribution:tutdon, social:Level Started, social:Level Complete, attribution:lvlrch, analytics:level_2, social:Level Started, social:Level Complete, attribution:lvlrch, analytics:level_3, social:Level Started, analytics:rewarded_notenoughgold, analytics:rwd_cnt_1, attribution:rwddon, analytics:rwd_completed, analytics:rwd_lvl_completed_3
# events-in-order analytics:app_start_1, analytics:int_cnt1, attribution:intdon, analytics:interstitial_shown, analytics:rwd_cnt_1
