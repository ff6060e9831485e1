# The plain retry panel ("failbooster" 0) carries a small wheel of consolation gold (10 to 40):
# its claim pays the segment under the arrow after the ad and the level is played again.
# max-seconds 200
remote failbooster 0
wait 4.5
autoplay 15
press normalStartButton
wait 3
invoke GlobalVariables showRetryPanel
wait 1.5
state
# expect {"state":{"currentState":1,"gold":10,"wheel":"10"}}
# expect-has state.panels retryPanel
screenshot $TMP/retry.png
# png $TMP/retry.png 540 960
press retryPanel/card/content/claimButton
# expect {"press":true}
wait 1
text retryPanel/card/content/claimButton/claimText
# expect {"text":"10"}
ads reward
wait 0.3
state
# expect {"state":{"gold":20}}
wait 2.5
state
# expect {"state":{"currentState":0,"level":1,"gold":20}}
# expect-lacks state.panels retryPanel
quit
