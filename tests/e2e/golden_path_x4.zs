# The golden path from a level's start: free entry, the golden level played to its end, its
# complete panel shows the gathered gold and four times it; the ad pays exactly that, then a
# normal level starts.
# max-seconds 400
wait 4.5
autoplay 15 --stay
press normalStartButton
wait 1
invoke GameButtonManager openGoldenPathPanel
invoke GameButtonManager enterGoldenPath
wait 1
invoke GameButtonManager startGoldenPathFree
autoplay 240 --stay
wait 1.5
state
# expect {"state":{"gold":0}}
# expect-has state.panels levelCompPanel3EndGolden
screenshot $TMP/golden.png
# png $TMP/golden.png 540 960
text levelCompPanel3EndGolden/card/content/earnedText
# expect {"text":"+36"}
text levelCompPanel3EndGolden/card/content/showRewardedDoubleGoldenPath/x2Text
# expect {"text":"144"}
press levelCompPanel3EndGolden/card/content/showRewardedDoubleGoldenPath
# expect {"press":true}
wait 0.5
ads reward
wait 0.5
state
# expect {"state":{"gold":144}}
# expect-lacks state.panels levelCompPanel3EndGolden
wait 3
state
# expect {"state":{"screen":"level","currentState":0,"gold":144}}
quit
