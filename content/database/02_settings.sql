-- Local settings. "DatabaseVersion" equals the app version number (16.0) and is not below the reset
-- threshold (13.0): a normal start neither resets nor updates the working copy.
INSERT INTO GameSettings (idName, value) VALUES
    ('DatabaseVersion', 16.0),
    ('ShowAdsUiElements', 1.0),
    ('ShowSocialNetworks', 0.0),
    ('AllowRewardedVideos', 1.0);

-- Remote-setting defaults; the first six are overwritten by remote configuration at start-up, the others
-- are read from the database only.
INSERT INTO RSettings (name, value) VALUES
    ('Allow_Ads', 'Yes'),
    -- A first session of twelve levels meets no ad in its first four levels and at most three
    -- interstitials in all (at up to two minutes a level); "Time_Between_Interstitials" is also where the
    -- interstitial timer comes from when the analytics configuration has no "inter_timer" of its own.
    ('Interstitials_Min_Level', '5'),
    ('Banner_Min_Level', '5'),
    ('Time_Between_Interstitials', '300'),
    ('Interstitials_Frequency_levels', '4'),
    ('Autorig_Enabled', 'Yes'),
    ('Reward_Cancels_Interstitials', 'No'),
    ('Premade_Weapons_Start_Level', '3'),
    -- The rate prompt asks from this shown level on; "rate now" opens this store page.
    ('Rate_Prompt_Min_Level', '12'),
    ('Store_Page_Link', 'https://inkguard.example/store');

INSERT INTO UserSettings (playFabDataVersion, language, musicVolume, totalPlayedTime, fxVolume, musicMuted,
                          sessionNumber, partidaNumber, fxMuted, qualityLevel, allowVibration, lastLogin,
                          lastLoginQuest, lastGift, uniqueSessions)
VALUES (1, 'en', 0.8, 0, 1.0, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0);

INSERT INTO Currency (code, amount) VALUES ('COINS', 0);

INSERT INTO CurrentState (currentLevel) VALUES (0);
