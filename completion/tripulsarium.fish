# fish completion for tripulsarium: the options; the formats after
# --format=; always, auto and never after --color=; the cycle letters
# after --cycles=; after --printer= the print spooler's destinations
# (lpstat -e), or file names for a target that starts with / (any other
# target names a destination); the names of the configuration file's
# birth.NAME lines after --who=; file names after --output= and -o.
# Installed as share/fish/vendor_completions.d/tripulsarium.fish.

# The names of the birth.NAME lines of the configuration file.
function __tripulsarium_people
    set -l file $HOME/.config/tripulsarium/config
    string match -q '/*' -- "$XDG_CONFIG_HOME"; and set file $XDG_CONFIG_HOME/tripulsarium/config
    sed -n 's/^[[:blank:]]*birth\.\([A-Za-z0-9_-]*\)[[:blank:]]*=.*/\1/p' $file 2>/dev/null
end

# A device or file after a "/", a spooler destination otherwise.
function __tripulsarium_printers
    set -l target (commandline -ct | string replace -r -- '^--printer=' '')
    if string match -q '/*' -- $target
        __fish_complete_path $target
    else
        lpstat -e 2>/dev/null
    end
end

complete -c tripulsarium -f
complete -c tripulsarium -s h -l help -d 'Show the help and exit'
complete -c tripulsarium -s V -l version -d 'Show the version and exit'
complete -c tripulsarium -l printer -x -a '(__tripulsarium_printers)' -d 'Print on TARGET'
complete -c tripulsarium -l color -f -a 'always auto never' -d "Colour the chart's letters on the screen"
complete -c tripulsarium -l chart -d 'Write one chart without the screen'
complete -c tripulsarium -l today -d 'Each cycle today: value, trend, next critical day and peak'
complete -c tripulsarium -l start -x -d 'The first day of the chart'
complete -c tripulsarium -l birth -x -d 'The birth date'
complete -c tripulsarium -l who -x -a '(__tripulsarium_people)' -d 'The birth date of birth.NAME in the configuration file'
complete -c tripulsarium -l days -x -d 'The number of days'
complete -c tripulsarium -l cycles -x -a 'P\tphysical S\tsensitivity I\tintellectual A\tall' -d 'The cycles to plot'
complete -c tripulsarium -l format -x -a 'text csv json ics svg png pdf' -d 'The format of the chart'
complete -c tripulsarium -l size -x -d 'The size of an svg or png picture (WxH)'
complete -c tripulsarium -s o -l output -r -F -d 'Write the chart to FILE (- for standard output)'
