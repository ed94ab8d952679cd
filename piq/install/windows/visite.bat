@echo off
rem La visite : la liste des programmes ; un clic en lance un.
start "PIQ - visite" /d "%~dp0programmes" "%~dp0programmes\piq_tour.exe"
