# A new player plays the tutorial, earns gold, buys character level 2 (a full tank) and starts
# a level with the armor on: the level costs 20 fuel.
wait 4.5
autoplay 15
state
# expect {"state":{"screen":"menu","currentCharLevel":1,"currentFuel":100,"bidon":0}}
# Three rewarded armor offers of 200 gold each pay for the first armor (500).
invoke UpgradeManager showRewardedArmorInGameAfterAd
invoke UpgradeManager showRewardedArmorInGameAfterAd
invoke UpgradeManager showRewardedArmorInGameAfterAd
state
# expect {"state":{"gold":600}}
invoke UpgradeManager upgrade
state
# expect {"state":{"currentCharLevel":2,"currentFuel":100,"gold":100}}
store currentCharLevel
# expect {"value":2}
events
# expect-has events upgrade_to_2
press normalStartButton
# The start's booster-or-armor step burns the level's fuel when the armor is picked.
wait 0.5
state
# expect {"state":{"screen":"level","currentFuel":80,"currentCharLevel":2,"fuelPrice":90}}
# expect {"state":{"boosters":{"spear":{"remainedLevels":0,"selected":false}}}}
store currentFuel
# expect {"value":80}
shown armorItem2
# expect {"shown":true}
screenshot $TMP/armor.png
# png $TMP/armor.png 540 960
quit
