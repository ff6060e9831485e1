# A won level with the plain level-complete panel: the bar's cursor sweeps, the rewarded claim
# stops it (over x4 here) and the ad pays exactly the amount its claim showed: four times the
# panel's +100, never what CONTINUE pays without an ad; the next level follows.
# max-seconds 400
# The payouts below are those of this seed's first level with the templates' own enemy health.
remote curveon 0
wait 4.5
autoplay 15 --stay
press normalStartButton
# expect {"press":true}
autoplay 240 --stay
wait 1.6
state
# expect {"state":{"screen":"level","currentState":2,"savedLevel":1,"gold":0}}
# expect-has state.panels levelCompPanel3Endplus
screenshot $TMP/bar.png
# png $TMP/bar.png 540 960
press levelCompPanel3Endplus/card/content/showRewardedDouble
# expect {"press":true}
text levelCompPanel3Endplus/card/content/showRewardedDouble/rewardText2
# expect {"text":"400"}
wait 1
text levelCompPanel3Endplus/card/content/showRewardedDouble/rewardText2
# expect {"text":"400"}
ads reward
# expect {"ads":"reward"}
wait 0.5
state
# expect {"state":{"gold":400}}
wait 2.5
state
# expect {"state":{"screen":"level","currentState":0,"level":2,"savedLevel":2,"gold":400}}
quit
