# A booster bought with gold in the menu's shop is worn by the level the purchase starts: picked
# at once and its object on the ball (with the start right away that the remote menu values
# choose).
# max-seconds 300
remote skinmenureward 6500
remote goldedPurchases 1
wait 4.5
ads close
autoplay 15
invoke GameButtonManager openSkinMenu
press skinMenuReward
ads reward
wait 3
press closeNewSkinPanel
state
# expect {"state":{"screen":"menu","gold":6500}}
invoke BoosterManager showPurchaseArea
wait 0.5
press mustaOffer/buy
# expect {"press":true}
wait 1
state
# expect {"state":{"screen":"level","gold":500,"boosters":{"musta":{"remainedLevels":20,"selected":true,"shown":true}}}}
quit
