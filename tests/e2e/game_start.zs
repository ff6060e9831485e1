# The real game starts headless: the loader hands over to the game scene and a frame is drawn.
state
# expect {"cmd":"state","state":{"scene":"loader"}}
wait 8
# expect {"cmd":"wait","wait":8}
state
# expect {"cmd":"state","state":{"scene":"game","loading":false}}
screenshot $TMP/game.png
# expect {"cmd":"screenshot","width":540,"height":960}
# png $TMP/game.png 540 960
quit
# expect {"quit":true}
