# The thrifty economy: with the gold for the first armor and two refills besides, the built-in
# player buys the armor at the first level's start bar and plays on with it; without --economy
# the same gold stays unspent.
# max-seconds 400
wait 4.5
ads close
autoplay 15 --stay
# Four rewarded armor offers of 200 gold each: 800, enough for the armor (500) and two refills.
invoke UpgradeManager showRewardedArmorInGameAfterAd
invoke UpgradeManager showRewardedArmorInGameAfterAd
invoke UpgradeManager showRewardedArmorInGameAfterAd
invoke UpgradeManager showRewardedArmorInGameAfterAd
state
# expect {"state":{"screen":"menu","gold":800,"currentCharLevel":1}}
autoplay 60 --level 2
# expect {"player":{"economy":false,"goldSpent":0}}
state
# expect {"state":{"currentCharLevel":1}}
autoplay 200 --economy --level 4
# expect {"player":{"economy":true,"goldSpent":500,"bought":{"armor":1}}}
state
# expect {"state":{"currentCharLevel":2}}
quit
