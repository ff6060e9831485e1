# The booster wheel ("spinnerwithbooster", on by default) at a spin level: stopped over its musta
# segment the claim shows the booster, the ad grants it for the next level with the level's gold,
# and the gift step leads on to the next level.
# max-seconds 400
remote carklevelfreq 1
# The payouts below are those of this seed's first level with the templates' own enemy health.
remote curveon 0
wait 4.5
autoplay 15 --stay
press normalStartButton
autoplay 240 --stay
wait 0.39
state
# expect-has state.panels levelCompPanel2Cark
screenshot $TMP/boosterwheel.png
# png $TMP/boosterwheel.png 540 960
press levelCompPanel2Cark/card/content/claimButton
# expect {"press":true}
wait 1
state
# expect {"state":{"adShown":"REWARDED","wheel":"musta"}}
shown levelCompPanel2Cark/card/content/claimButton/boosterText
# expect {"shown":true}
ads reward
wait 3
state
# expect {"state":{"screen":"level","currentState":0,"level":2,"savedLevel":2,"gold":100,"boosters":{"musta":{"remainedLevels":1}}}}
quit
