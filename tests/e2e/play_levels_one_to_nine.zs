# A new player passes the tutorial and plays levels 1 to 6 in a row as a player would: the auto
# player presses each level-complete panel's continue, the gift pack's LOSE IT after the castle of
# level 4, the lucky spin panel's continue after level 5, the level start bar's START, the retry
# panel's RETRY after a loss and an ad's X, all by
# tapping where they show. Every level ends and leads to the next; nothing stays on screen. Play
# goes on to level 10 past the rate offer's level (when the offer comes, only its X is tapped).
# max-seconds 3600
# seed 1
wait 4.5
autoplay 15
state
# expect {"state":{"screen":"menu","savedLevel":1}}
press normalStartButton
# expect {"press":true}
autoplay 600 --level 2
# expect {"level":2}
state
# expect {"state":{"screen":"level","currentState":0,"savedLevel":2}}
autoplay 600 --level 3
# expect {"level":3}
autoplay 600 --level 4
# expect {"level":4}
state
# expect {"state":{"savedLevel":4}}
autoplay 600 --level 5
# expect {"level":5}
state
# expect {"state":{"screen":"level","currentState":0,"savedLevel":5}}
# expect-lacks state.panels giftPackPanel
autoplay 600 --level 6
# expect {"level":6}
autoplay 600 --level 7
# expect {"level":7}
state
# expect {"state":{"screen":"level","currentState":0,"level":7,"savedLevel":7}}
# expect-lacks state.panels giftPackPanel
# expect-lacks state.panels levelComp
log
# expect-has log giftPackPanel/card/content/giftPackloseitButton
# expect-has log levelCompPanel2Cark/card/content/continueButton
store savedLevel
# expect {"value":7}
autoplay 900 --level 10
# expect {"level":10}
log
# expect-lacks log rateUsPanel/card/continueButton
state
# expect {"state":{"screen":"level","currentState":0,"level":10}}
# expect-lacks state.panels rateUsPanel
quit
