# The laid-out level as the driver prints it: level 1 of a fresh game, then the golden path and
# a tournament race laid out through the hub.
wait 6
level
# expect {"level":{"builder":"level1","totalEnemy":6,"enemyLeft":6,"buildingExists":false}}
# expect-has level.areas.0.template freearea
# expect-has level.areas.6.name bossarea
# expect-has level.areas.6.enemies.0.template boss1
# expect-has level.areas.6.enemies.0.tag enemyboss
invoke GlobalVariables prepareGoldenArea
level
# expect {"level":{"builder":"levelGolden","buildingExists":false}}
# expect-has level.areas.1.enemies.1.spawnPoint e15
invoke GlobalVariables prepareTournamentArea
level
# expect {"level":{"builder":"levelTournament","totalEnemy":13,"enemyLeft":13}}
# expect-has level.areas.12.template bossareaTournament
invoke GlobalVariables prepareArea 5
level
# expect {"level":{"builder":"level5"}}
quit
