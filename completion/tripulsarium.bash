# bash completion for tripulsarium: the options; the formats after
# --format=; always, auto and never after --color=; the cycle letters
# after --cycles=; after --printer= the print spooler's destinations
# (lpstat -e), or file names for a target that starts with / (any other
# target names a destination); the names of the configuration file's
# birth.NAME lines after --who=; file names after --output= and -o.
# Installed as share/bash-completion/completions/tripulsarium.

_tripulsarium() {
    local cur=${COMP_WORDS[COMP_CWORD]} option='' prefix=''
    local -a values=()
    # bash breaks "--format=c" at the "=" (it is in COMP_WORDBREAKS): the
    # words are then "--format", "=" and "c", or "--format" and "=".
    if [[ $cur == = ]] && ((COMP_CWORD >= 1)); then
        option=${COMP_WORDS[COMP_CWORD - 1]}
        cur=''
    elif ((COMP_CWORD >= 2)) && [[ ${COMP_WORDS[COMP_CWORD - 1]} == = ]]; then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $cur == --*=* ]]; then
        # "=" not a word break: the whole word is "--format=c".
        option=${cur%%=*}
        prefix=$option=
        cur=${cur#*=}
    elif ((COMP_CWORD >= 1)); then
        # The value as a word of its own: "--format csv".
        option=${COMP_WORDS[COMP_CWORD - 1]}
    fi

    case $option in
        --format) values=(text csv json ics svg png pdf) ;;
        --color) values=(always auto never) ;;
        --cycles)
            if [[ $cur == [psia] ]]; then values=(p s i a); else values=(P S I A); fi
            ;;
        --printer)
            if [[ $cur == /* ]]; then
                compopt -o filenames 2>/dev/null
                mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            else
                mapfile -t values < <(lpstat -e 2>/dev/null)
            fi
            ;;
        --output | -o)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            ;;
        --who)
            # The names of the configuration file's birth.NAME lines.
            local file=${XDG_CONFIG_HOME:-$HOME/.config}/tripulsarium/config
            [[ ${XDG_CONFIG_HOME:-} == /* ]] || file=$HOME/.config/tripulsarium/config
            mapfile -t values < <(sed -n 's/^[[:blank:]]*birth\.\([A-Za-z0-9_-]*\)[[:blank:]]*=.*/\1/p' "$file" 2>/dev/null)
            ;;
        --start | --birth | --days | --size) return 0 ;;
        *)
            option=''
            values=(--help --version --printer= --color --chart --today --start= --birth= --who= --days= --cycles=
                --format= --size= --output= -h -V -o)
            ;;
    esac
    if ((${#values[@]})); then
        mapfile -t COMPREPLY < <(compgen -W "${values[*]}" -- "$cur")
    fi
    # An option that takes its value after "=" waits for it.
    if [[ ${#COMPREPLY[@]} == 1 && ${COMPREPLY[0]} == --*= ]]; then
        compopt -o nospace 2>/dev/null
    fi
    if [[ -n $prefix ]]; then
        COMPREPLY=("${COMPREPLY[@]/#/$prefix}")
    fi
    return 0
}
complete -F _tripulsarium tripulsarium
