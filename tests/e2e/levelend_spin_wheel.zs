# Spin wheels: with the spin wheel due at every level ("carklevelfreq" 1) a won level shows the
# wheel; its claim stops the arrow on a segment and the ad pays what the claim showed, then the
# next level follows. The booster wheel ("spinnerwithbooster", on by default) the same way.
# max-seconds 400
remote carklevelfreq 1
remote spinnerwithbooster 0
# The payouts below are those of this seed's first level with the templates' own enemy health.
remote curveon 0
wait 4.5
autoplay 15 --stay
press normalStartButton
autoplay 240 --stay
wait 0.63
state
# expect-has state.panels levelCompPanelCark
# remember seg state.wheel
screenshot $TMP/wheel.png
# png $TMP/wheel.png 540 960
press levelCompPanelCark/card/content/claimButton
# expect {"press":true}
wait 1
state
# expect {"state":{"adShown":"REWARDED"}}
text levelCompPanelCark/card/content/claimButton/claimText
# expect {"text":"500"}
ads reward
wait 0.5
state
# expect {"state":{"gold":500}}
wait 2.5
state
# expect {"state":{"screen":"level","currentState":0,"level":2,"savedLevel":2,"gold":500}}
quit
