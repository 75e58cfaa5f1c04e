# Plays one seeded battle twice in the window with the bot and fails unless both runs end in
# the same picture: with fixed frames the window must play a seed exactly as the battle tool does.
# cmake -DLANEKEEP=... -DOUT=... -P PlayRepeats.cmake
set(args play --card 0 --difficulty 0 --level 5-10 --seed 7 --bot greedy
    --turrets TwinBlasterTurret,SkyLancerTurret,StormGatlingTurret --after 17)
foreach(run a b)
    execute_process(COMMAND ${LANEKEEP} ${args} --screenshot ${OUT}-${run}.png
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "run ${run} of lanekeep play failed (${status})")
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}-a.png ${OUT}-b.png
    RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "two runs of one seed ended in different pictures: ${OUT}-a.png, ${OUT}-b.png")
endif()
