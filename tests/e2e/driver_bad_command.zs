# A bad command ends the run with exit status 2; nothing after it runs.
# args --demo
# exit 2
frames 2
# expect {"cmd":"frames","frames":2}
shown nowhere
# expect-error no object at nowhere
jump 3
# expect-error unknown command 'jump'
frames 1
