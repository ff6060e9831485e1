# A first launch left to the built-in player: it does the tutorial, presses PLAY on the menu
# and plays on from level to level by itself.
# max-seconds 420
# seed 7003
wait 6
ads close
autoplay 300
# expect-at-least player.levelsWon 3
state
# expect-at-least state.savedLevel 4
# expect {"state":{"screen":"level"}}
quit
