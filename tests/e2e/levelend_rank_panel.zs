# With the skin-progress panel off and the rank at the level end on, a won level shows the rank
# variant of the level-complete panel with its own multiplier bar: the claim stops that bar and
# the ad pays what it showed, then the next level follows.
# max-seconds 400
remote skinmode 0
remote rankatlevelend 1
wait 4.5
autoplay 15 --stay
press normalStartButton
autoplay 240 --stay
wait 1.15
state
# expect-has state.panels levelCompPanel4
press levelCompPanel4/card/content/showRewardedDouble
# expect {"press":true}
state
# remember factor state.multiplier
text levelCompPanel4/card/content/showRewardedDouble/rewardText2
# expect {"text":"400"}
wait 1
state
# expect-same factor state.multiplier
ads reward
wait 3
state
# expect {"state":{"screen":"level","currentState":0,"level":2,"savedLevel":2,"gold":400}}
quit
