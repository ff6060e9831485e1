# The economy through its real offers: three rewarded not-enough-gold ads pay 200 gold each, the
# gold buys character level 2, the level played with the armor costs 20 fuel, and a spear picked
# for the retry is worn instead of the armor (no fuel) and loses a level when play begins.
wait 4.5
autoplay 15
state
# expect {"state":{"screen":"menu","gold":0,"currentFuel":100,"currentCharLevel":1}}
invoke GameButtonManager notEnoughGoldReward
state
# expect {"state":{"adShown":"REWARDED"}}
ads reward
# expect {"ads":"reward"}
wait 5
invoke GameButtonManager notEnoughGoldReward
ads reward
wait 5
invoke GameButtonManager notEnoughGoldReward
ads reward
wait 5
state
# expect {"state":{"gold":600}}
events
# expect-has events rwd_completed
invoke UpgradeManager upgrade
press normalStartButton
wait 1
state
# expect {"state":{"screen":"level","gold":100,"currentFuel":80,"currentCharLevel":2}}
# A grant of two spear levels, as a reward would give, then the pick.
invoke BoosterManager activateABooster 2 2
invoke BoosterManager select 2
invoke GameButtonManager retry
wait 1
state
# expect {"state":{"currentFuel":80,"boosters":{"spear":{"remainedLevels":2,"selected":true,"shown":true}}}}
# What the level start bar's START does when play begins.
invoke GameButtonManager closeLevelStartBarWithLevelUsage
state
# expect {"state":{"boosters":{"spear":{"remainedLevels":1,"selected":true}}}}
quit
