# A level played by the auto player with the gunner drone (booster kind 7): the drone flies under
# the ball and shoots, so two frames a second apart differ where it flies; three quick hits make
# a chain with its count and rank word on the banner.
wait 4.5
autoplay 15
invoke BoosterManager activateABooster 7 3
invoke BoosterManager select 7
invoke GameButtonManager retry
wait 1
invoke GameButtonManager closeLevelStartBarWithLevelUsage
wait 0.5
state
# expect {"state":{"screen":"level","protectors":1,"boosters":{"protector2":{"shown":true}}}}
autoplay 3 --stay
screenshot $TMP/drone1.png
wait 1
screenshot $TMP/drone2.png
# png $TMP/drone1.png 540 960
# png $TMP/drone2.png 540 960
# Away from play (no kill of the ball or the drone can join in), a fresh chain by hand.
invoke GameButtonManager backToMenu
wait 0.5
invoke ComboManager resetCombos
invoke ComboManager combo
wait 0.5
invoke ComboManager combo
state
# expect {"state":{"combo":2,"comboWord":"NICE"}}
text comboText
# expect {"text":"DOUBLE"}
wait 0.5
invoke ComboManager combo
text comboText
# expect {"text":"3"}
text comboWord
# expect {"text":"GOOD"}
# A hit more than three seconds later closes the chain.
wait 3.5
invoke ComboManager combo
state
# expect {"state":{"combo":0}}
quit
