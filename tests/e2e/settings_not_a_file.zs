# A settings file that is a device is refused at once with a clear error (exit status 1), not
# read until memory runs out; nothing runs.
# args --settings /dev/zero
# exit 1
state
